#include <cmath>

#include "PhysicsFixture.h"
#include "core/Layers.h"

using namespace dh;

namespace dhtest {
namespace {

struct ControllerTest : PhysicsTest {
  // Walks like the game's movement code: horizontal speed, a small push to the ground while
  // grounded, gravity while airborne; one Move per fixed step.
  void Walk(CharacterController* cc, Vec3 velocity, int steps) {
    float vy = 0;
    for (int i = 0; i < steps; ++i) {
      vy = cc->isGrounded() ? -2.0f : vy - 9.81f * 0.02f;
      cc->Move(Vec3(velocity.x, vy, velocity.z) * 0.02f);
    }
  }
  float Feet(const CharacterController* cc) {
    Vec3 c;
    float r, cyl;
    cc->GetCapsule(c, r, cyl);
    return c.y - cyl * 0.5f - r;
  }
};

TEST_F(ControllerTest, SettlesOnTheFloorAndReportsBelow) {
  Floor();
  CharacterController* cc = Controller({0, 0.5f, 0});
  Walk(cc, {}, 30);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_TRUE(Any(cc->collisionFlags() & CollisionFlags::Below));
  EXPECT_NEAR(Feet(cc), cc->skinWidth(), 0.02f);
  EXPECT_NEAR(cc->velocity().magnitude(), 0, 0.05f);
}

TEST_F(ControllerTest, SlidesAlongAWallHitAtFortyFiveDegrees) {
  Floor();
  Box("wall", {2, 1.5f, 0}, {0.2f, 3, 20});
  CharacterController* cc = Controller({0, 0, -5});
  Walk(cc, {}, 5);
  // 4 m/s at 45 degrees into the wall for 2 seconds.
  const Vec3 v = Vec3(1, 0, 1).normalized() * 4;
  Walk(cc, v, 100);
  const Vec3 p = cc->transform().position();
  EXPECT_NEAR(p.x, 2 - 0.1f - cc->radius() - cc->skinWidth(), 0.03f) << "stopped at the wall";
  EXPECT_NEAR(p.z, -5 + v.z * 2, 0.1f) << "kept the motion along it";
  EXPECT_TRUE(Any(cc->collisionFlags() & CollisionFlags::Sides));
  EXPECT_NEAR(cc->velocity().z, v.z, 0.05f);
  EXPECT_NEAR(cc->velocity().x, 0, 0.05f);
}

TEST_F(ControllerTest, StopsInACornerWithoutShaking) {
  Floor();
  Box("wallX", {2, 1.5f, 0}, {0.2f, 3, 20});
  Box("wallZ", {0, 1.5f, 2}, {20, 3, 0.2f});
  CharacterController* cc = Controller({0, 0, 0});
  Walk(cc, Vec3(1, 0, 1).normalized() * 4, 60);
  const Vec3 a = cc->transform().position();
  Walk(cc, Vec3(1, 0, 1).normalized() * 4, 10);
  EXPECT_NEAR(Vec3::Distance(a, cc->transform().position()), 0, 1e-3f);
  EXPECT_LT(a.x, 2 - 0.1f - cc->radius());
  EXPECT_LT(a.z, 2 - 0.1f - cc->radius());
}

TEST_F(ControllerTest, ClimbsAStepButNotAWall) {
  struct Case {
    float height;
    bool climbs;
  };
  for (const Case c : {Case{0.3f, true}, Case{0.2f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
    // One scene per case: clear the previous case's objects.
    for (GameObject* r : std::vector<GameObject*>(world.rootObjects())) world.Destroy(r);
    Steps(1);
    Floor();
    Box("step", {4, c.height * 0.5f, 0}, {4, c.height, 6});
    CharacterController* cc = Controller({0, 0, 0});
    cc->SetStepOffset(0.3f);
    Walk(cc, {}, 5);
    Walk(cc, {4, 0, 0}, 40);
    const Vec3 p = cc->transform().position();
    if (c.climbs) {
      EXPECT_GT(p.x, 2.5f) << c.height;
      EXPECT_NEAR(Feet(cc), c.height + cc->skinWidth(), 0.03f) << c.height;
      EXPECT_TRUE(cc->isGrounded()) << c.height;
    } else {
      EXPECT_NEAR(p.x, 2 - cc->radius() - cc->skinWidth(), 0.05f) << c.height;
      EXPECT_NEAR(Feet(cc), cc->skinWidth(), 0.03f) << c.height;
    }
  }
}

TEST_F(ControllerTest, WalksUpWalkableSlopesAndStopsAtSteepOnes) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{30, true}, Case{60, false}}) {
    // One scene per case: clear the previous case's objects.
    for (GameObject* r : std::vector<GameObject*>(world.rootObjects())) world.Destroy(r);
    Steps(1);
    Floor();
    Ramp(c.degrees, 2);
    CharacterController* cc = Controller({0, 0, 0});
    Walk(cc, {}, 5);
    Walk(cc, {4, 0, 0}, 100);  // 8 m of walking
    const Vec3 p = cc->transform().position();
    if (c.climbs) {
      EXPECT_GT(p.x, 6) << c.degrees;
      // On the slope: the feet at the slope's height under the capsule's contact point.
      EXPECT_GT(Feet(cc), (p.x - 2) * std::tan(c.degrees * Mathf::Deg2Rad) - 0.6f) << c.degrees;
      EXPECT_TRUE(cc->isGrounded()) << c.degrees;
    } else {
      EXPECT_LT(p.x, 2.0f) << c.degrees;
      EXPECT_LT(Feet(cc), 0.3f) << c.degrees;
    }
  }
}

TEST_F(ControllerTest, StaysGroundedWalkingDownASlope) {
  Floor(-20);
  Ramp(30, -10, 14);  // from (-10, 0) up to about (2.1, 7)
  CharacterController* cc = Controller({1, 6.6f, 0});
  Walk(cc, {}, 20);
  ASSERT_TRUE(cc->isGrounded());
  int airborne = 0;
  for (int i = 0; i < 100; ++i) {
    Walk(cc, {-4, 0, 0}, 1);
    if (!cc->isGrounded()) ++airborne;
  }
  EXPECT_EQ(airborne, 0);
  EXPECT_LT(cc->transform().position().x, -5);
}

TEST_F(ControllerTest, DoesNotPassAThinWallAtSpeed) {
  Floor();
  Box("thin", {3, 1.5f, 0}, {0.1f, 3, 6});
  CharacterController* cc = Controller({0, 0, 0});
  Walk(cc, {}, 5);
  Walk(cc, {10, 0, 0}, 50);
  EXPECT_LT(cc->transform().position().x, 3 - 0.05f - cc->radius() + 1e-3f);
}

TEST_F(ControllerTest, GrowsOnlyAsFarAsALowCeilingAllows) {
  Floor();
  Box("ceiling", {0, 1.4f, 0}, {6, 0.2f, 6});  // underside at 1.3
  Box("beyond", {0, 1.5f, 6}, {6, 3, 0.2f});   // something to stop at out in the open
  // Crouched: height 0.2 with radius 0.4 is a sphere.
  CharacterController* cc = Controller({0, 0, 0}, 0.2f, 0.4f);
  Walk(cc, {}, 20);
  ASSERT_TRUE(cc->isGrounded());
  // Standing up as the game does: taller, then lifted by 1 with the controller off.
  cc->SetHeight(1.8f);
  cc->SetEnabled(false);
  cc->transform().Translate({0, 1, 0}, Space::World);
  cc->SetEnabled(true);
  Walk(cc, {}, 30);
  Vec3 centre;
  float r, cyl;
  cc->GetCapsule(centre, r, cyl);
  EXPECT_LT(centre.y + cyl * 0.5f + r, 1.3f) << "the top stays under the ceiling";
  EXPECT_LT(cyl, 1.0f) << "shorter than asked";
  EXPECT_TRUE(cc->isGrounded());
  // Out from under it, it finishes growing.
  Walk(cc, {0, 0, 4}, 50);
  cc->GetCapsule(centre, r, cyl);
  EXPECT_GT(centre.z, 3);
  EXPECT_NEAR(cyl, 1.0f, 1e-3f);
  EXPECT_NEAR(Feet(cc), cc->skinWidth(), 0.03f);
}

TEST_F(ControllerTest, DisabledItCollidesWithNothingAndMayBePutAnywhere) {
  Floor();
  Box("wall", {2, 1.5f, 0}, {0.2f, 3, 20});
  CharacterController* cc = Controller({0, 0, 0});
  Walk(cc, {}, 5);
  cc->SetEnabled(false);
  EXPECT_EQ(cc->Move({5, 0, 0}), CollisionFlags::None);
  EXPECT_NEAR(cc->transform().position().x, 0, 1e-6f);
  RaycastHit hit;
  EXPECT_FALSE(physics->Raycast({0, 1, -5}, {0, 0, 1}, hit, 10)) << "not there for casts either";
  // A respawn on the far side of the wall.
  cc->transform().SetPosition({6, 1.08f, 0});
  cc->SetEnabled(true);
  Walk(cc, {}, 5);
  EXPECT_NEAR(cc->transform().position().x, 6, 1e-3f);
  EXPECT_TRUE(cc->isGrounded());
}

TEST_F(ControllerTest, ReportsHitsAndLetsThemPushBodies) {
  Floor();
  GameObject* crate = Make("crate", {2, 0.25f, 0});
  crate->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  auto* rb = crate->AddComponent<Rigidbody>();
  rb->SetMass(2);
  CharacterController* cc = Controller({0, 0, 0});
  auto* logger = cc->gameObject().AddComponent<PhysicsLog>();
  Steps(10);
  Walk(cc, {}, 5);
  logger->hits.clear();
  // Walk into the crate: the first hit names it, from the side, moving along +x.
  Walk(cc, {4, 0, 0}, 25);
  const ControllerColliderHit* found = nullptr;
  for (const auto& h : logger->hits)
    if (h.gameObject == crate) found = &h;
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->controller, cc);
  EXPECT_EQ(found->rigidbody, rb);
  EXPECT_NEAR(found->normal.x, -1, 0.05f);
  EXPECT_NEAR(found->moveDirection.x, 1, 0.5f);
  EXPECT_NEAR(found->point.x, 2 - 0.25f, 0.05f);
  EXPECT_TRUE(Any(cc->collisionFlags() & CollisionFlags::Sides));
  // The game pushes what it hits; the crate then moves away.
  const float before = crate->transform().position().x;
  rb->AddForceAtPosition(cc->velocity() * 0.1f + Vec3(3, 0, 0), found->point, ForceMode::Impulse);
  Steps(10);
  EXPECT_GT(crate->transform().position().x, before + 0.05f);
}

TEST_F(ControllerTest, HitsTheCeilingWhenJumping) {
  Floor();
  Box("ceiling", {0, 2.6f, 0}, {6, 0.2f, 6});  // underside at 2.5
  CharacterController* cc = Controller({0, 0, 0});
  Walk(cc, {}, 5);
  CollisionFlags flags = cc->Move({0, 1, 0});
  EXPECT_TRUE(Any(flags & CollisionFlags::Above));
  Vec3 centre;
  float r, cyl;
  cc->GetCapsule(centre, r, cyl);
  EXPECT_NEAR(centre.y + cyl * 0.5f + r, 2.5f - cc->skinWidth(), 0.02f);
}

}  // namespace
}  // namespace dhtest
