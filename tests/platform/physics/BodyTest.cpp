/*
 * Drops, pushes, fires and topples rigid bodies in a stepped test world and compares their motion
 * with values worked out by hand. The tests build objects, set up a body, advance time with Steps,
 * then read velocities and transforms. One step is 0.02 s, so step counts turn directly into
 * seconds and metres. Objects made earlier in a test stay in its world, so tests with several
 * bodies place them apart.
 */
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "core/Log.h"

using namespace dh;

namespace dhtest {
namespace {

struct BodyTest : PhysicsTest {
  Rigidbody* Ball(const std::string& name, Vec3 pos, float radius = 0.25f, float mass = 1) {
    GameObject* go = Make(name, pos);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }
};

TEST_F(BodyTest, FallsUnderGravityAndRestsOnTheFloor) {
  Floor();
  Rigidbody* rb = Ball("ball", {0, 10, 0});
  // 50 steps are 1 s. Updating velocity before position falls about 5.00 m rather than the exact
  // 4.905, which the 0.15 tolerance allows for.
  Steps(50);
  EXPECT_NEAR(rb->velocity().y, -9.81f, 0.02f);
  EXPECT_NEAR(rb->transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
  // The ball needs about 0.4 s more to land; the rest of these 4 s lets it settle with its centre
  // one radius above the floor.
  Steps(200);
  EXPECT_NEAR(rb->transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(rb->velocity().magnitude(), 0, 0.05f);
}

TEST_F(BodyTest, ForceModesChangeTheVelocityAsTheyShould) {
  // Force and Impulse divide by the mass, the other two do not; Force and Acceleration also scale
  // with the step and show only after it. That gives 0.1, 0.2, 5 and 10 m/s.
  struct Case {
    ForceMode mode;
    float atOnce;     // velocity right after the call
    float afterStep;  // after the next fixed step
  };
  // Mass 2, force 10 along x, step 0.02 s.
  const Case cases[] = {
      {ForceMode::Force, 0, 10 * 0.02f / 2},
      {ForceMode::Acceleration, 0, 10 * 0.02f},
      {ForceMode::Impulse, 10 / 2.0f, 10 / 2.0f},
      {ForceMode::VelocityChange, 10, 10},
  };
  int n = 0;
  for (const Case& c : cases) {
    // 3 m apart, because the balls of earlier cases are still in the world and moving.
    Rigidbody* rb = Ball("ball" + std::to_string(n), {n * 3.0f, 5, 0}, 0.25f, 2);
    ++n;
    rb->SetUseGravity(false);
    rb->AddForce({10, 0, 0}, c.mode);
    EXPECT_NEAR(rb->velocity().x, c.atOnce, 1e-4f) << static_cast<int>(c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.afterStep, 1e-4f) << static_cast<int>(c.mode);
    // A force kept for a second step would show here: ForceMode::Force would reach 0.2 instead of
    // staying at 0.1.
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.afterStep, 1e-4f) << "acts once: " << static_cast<int>(c.mode);
  }
}

TEST_F(BodyTest, AForceAtAPointAlsoTurnsTheBody) {
  Rigidbody* centred = Ball("centred", {0, 5, 0}, 0.5f, 2);
  Rigidbody* offset = Ball("offset", {3, 5, 0}, 0.5f, 2);
  for (Rigidbody* rb : {centred, offset}) rb->SetUseGravity(false);
  centred->AddForceAtPosition({4, 0, 0}, centred->worldCenterOfMass(), ForceMode::Impulse);
  // The arm (0, 0.5, 0) crossed with the impulse (4, 0, 0) gives (0, 0, -2), so the spin is about
  // z alone. The check below takes the absolute value and leaves the sign open.
  offset->AddForceAtPosition({4, 0, 0}, offset->worldCenterOfMass() + Vec3(0, 0.5f, 0),
                             ForceMode::Impulse);
  // Both move off at 4 / 2 m/s; only the one pushed above its centre spins, about z.
  EXPECT_NEAR(centred->velocity().x, 2, 1e-4f);
  EXPECT_NEAR(offset->velocity().x, 2, 1e-4f);
  EXPECT_NEAR(centred->angularVelocity().magnitude(), 0, 1e-5f);
  EXPECT_GT(std::fabs(offset->angularVelocity().z), 1);
  EXPECT_NEAR(offset->angularVelocity().x, 0, 1e-5f);
}

TEST_F(BodyTest, AProjectileFiredWithOneForceFliesAtTwentySixAndEntersATrigger) {
  // The stun gun's way: instantiate the projectile, put it at the muzzle, one force of 1300.
  world.resources().Add("bullet", Json::parse(R"({
    "name": "bullet", "tag": "bullet",
    "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "Rigidbody", "mass": 1}]
  })"));
  // The near face is at z = 9.75. Gravity stays on and pulls the shot down about 0.7 m on the way,
  // which the 3 m height leaves room for.
  BoxCollider* target = Box("target", {0, 1.5f, 10}, {2, 3, 0.5f}, true);
  target->gameObject().AddComponent<PhysicsLog>();
  GameObject* shot = world.Instantiate("bullet");
  ASSERT_NE(shot, nullptr);
  shot->transform().SetPosition({0, 1.5f, 0});
  // The default mode has to act as a force over one step: 1300 * 0.02 / 1 = 26 m/s.
  shot->GetComponent<Rigidbody>()->AddForce(Vec3::forward() * 1300);
  Steps(1);
  EXPECT_NEAR(shot->GetComponent<Rigidbody>()->velocity().z, 26, 0.01f);
  int entered = -1;
  // Counts from the second step, since one has already run. The ball's front must cover 9.70 m at
  // 0.52 m per step, so the 19th step overall reaches the trigger, at i = 17. If it never enters,
  // -1 fails the lower bound.
  for (int i = 0; i < 30 && entered < 0; ++i) {
    Steps(1);
    if (std::count(log.begin(), log.end(), "target.enter:bullet")) entered = i;
  }
  EXPECT_GE(entered, 16);  // 9.75 m at 26 m/s is 0.375 s
  EXPECT_LE(entered, 20);
}

TEST_F(BodyTest, AFastSmallBodyDoesNotPassThroughAThinWall) {
  // The wall fills z from 4.975 to 5.025. Whole steps would put the pellet at 4.8 and then 6.4,
  // touching the wall at neither end, so checking end positions alone would miss it.
  Box("wall", {0, 1, 5}, {4, 4, 0.05f});
  Rigidbody* rb = Ball("pellet", {0, 1, 0}, 0.02f);
  rb->SetUseGravity(false);
  rb->SetVelocity({0, 0, 80});  // 1.6 m per step
  Steps(20);
  EXPECT_LT(rb->transform().position().z, 5);
}

TEST_F(BodyTest, ACameraGivenABodyAtRunTimeTopplesAndRestsOnTheFloor) {
  Floor();
  GameObject* cam = Make("CameraGrandMA", {0, 0.4f, 0});
  cam->AddComponent<BoxCollider>()->SetSize({0.2f, 0.8f, 0.2f});
  Steps(5);
  // The collider has already been in the world for five steps without a body, so this covers a
  // body joining an existing collider.
  auto* rb = cam->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  Steps(20);
  EXPECT_NEAR(cam->transform().position().y, 0.4f, 1e-4f) << "kinematic: stays put";
  // The kick: dynamic from now on, one sideways force.
  rb->SetKinematic(false);
  rb->AddForce({300, 0, 0});
  Steps(300);
  const Vec3 up = cam->transform().up();
  EXPECT_LT(std::fabs(up.y), 0.2f) << "lies on its side";
  // Lying down, the box has its centre half its 0.2 width above the floor.
  EXPECT_NEAR(cam->transform().position().y, 0.1f, 0.03f) << "on the floor, not through it";
  EXPECT_NEAR(rb->velocity().magnitude(), 0, 0.05f);
  // Made kinematic again and put back, as the respawn does.
  rb->SetKinematic(true);
  // The body is kinematic before the pose is set, so neither gravity nor motion left from the fall
  // may shift it during the next steps.
  cam->transform().SetPositionAndRotation({0, 0.4f, 0}, Quat::identity());
  Steps(10);
  EXPECT_NEAR(cam->transform().position().y, 0.4f, 1e-4f);
  EXPECT_NEAR(cam->transform().up().y, 1, 1e-4f);
}

TEST_F(BodyTest, RemovingTheBodyLeavesTheColliderStaticWhereItIs) {
  Floor();
  Rigidbody* rb = Ball("ball", {0, 3, 0});
  Steps(10);
  const float y = rb->transform().position().y;
  // Taken before the body is destroyed, since rb must not be used after that.
  GameObject* go = &rb->gameObject();
  world.Destroy(rb);
  Steps(1);
  EXPECT_EQ(go->GetComponent<Rigidbody>(), nullptr);
  Steps(20);
  // Still falling, the ball would drop well over a metre in these steps; 0.1 only leaves room for
  // the step in which the body is removed.
  EXPECT_NEAR(go->transform().position().y, y, 0.1f) << "no longer falls";
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast({0, 10, 0}, Vec3::down(), hit));
  EXPECT_EQ(hit.gameObject, go);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(BodyTest, AStaticColliderMovedByScriptPushesASleepingBody) {
  Floor();
  Rigidbody* crate = Ball("crate", {0, 0.25f, 0});
  Steps(300);
  ASSERT_TRUE(crate->IsSleeping());
  // A door (static, moved by its script) sweeps through where the crate rests.
  BoxCollider* door = Box("door", {-1, 0.5f, 0}, {0.2f, 1, 2});
  for (int i = 0; i < 20; ++i) {
    door->transform().Translate({0.05f, 0, 0}, Space::World);
    Steps(1);
  }
  EXPECT_GT(crate->transform().position().x, 0.05f);
}

TEST_F(BodyTest, ConstraintsDragAndSleep) {
  Rigidbody* frozen = Ball("frozen", {0, 5, 0});
  frozen->SetUseGravity(false);
  frozen->SetConstraints(RigidbodyConstraints::FreezePositionX);
  frozen->AddForce({5, 0, 5}, ForceMode::VelocityChange);
  Steps(10);
  EXPECT_NEAR(frozen->transform().position().x, 0, 1e-5f);
  // 5 m/s for 10 steps is 1 m along z, while the same push along the frozen x axis must have no
  // effect.
  EXPECT_NEAR(frozen->transform().position().z, 1, 1e-3f);

  Rigidbody* dragged = Ball("dragged", {5, 5, 0});
  dragged->SetUseGravity(false);
  dragged->SetDrag(1);
  dragged->SetVelocity({10, 0, 0});
  Steps(1);
  // 10 / 1.02 is 9.804; a linear 10 * (1 - 0.02) = 9.8 passes too.
  EXPECT_NEAR(dragged->velocity().x, 10 / (1 + 0.02f), 0.01f);

  Floor();
  Rigidbody* resting = Ball("resting", {10, 0.5f, 0});
  Steps(300);
  EXPECT_TRUE(resting->IsSleeping());
  resting->AddForce({0, 5, 0}, ForceMode::Impulse);
  // Checked before any step, as the impulse itself has to wake the body. At 5 m/s it then rises
  // about 0.45 m in 0.1 s from its rest height of 0.25.
  EXPECT_FALSE(resting->IsSleeping());
  Steps(5);
  EXPECT_GT(resting->transform().position().y, 0.4f);
}

TEST_F(BodyTest, SceneDataBuildsBodiesAndReportsBadValues) {
  // Must exist before the scene is loaded, or the error about the mass would not be captured.
  LogCapture capture;
  world.scenes().AddScene("phys", Json::parse(R"({"objects": [
    {"name": "ground", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"name": "crate", "position": [0, 2, 0], "components": [
      {"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0.5, 0]},
      {"type": "Rigidbody", "mass": -3, "drag": 0.5}]},
    {"name": "bot", "position": [5, 0, 0], "tag": "Bot", "components": [
      {"type": "CapsuleCollider", "radius": 0.4, "height": 2, "center": [0, 1, 0]},
      {"type": "Rigidbody", "isKinematic": true}]}
  ]})"));
  world.scenes().LoadScene("phys");
  Steps(150);
  GameObject* crate = world.Find("crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->GetComponent<Rigidbody>()->mass(), 1) << "bad mass replaced";
  EXPECT_NEAR(crate->transform().position().y, 0, 0.02f)
      << "the box's bottom (centre 0.5 up) on the ground";
  EXPECT_NEAR(world.Find("bot")->transform().position().y, 0, 1e-5f) << "kinematic: does not fall";
  EXPECT_TRUE(capture.HasError("Rigidbody on 'crate': mass"));
}

}  // namespace
}  // namespace dhtest
