/*
 * Checks ray and sphere casts: which collider is reported first, at what distance and with what
 * normal, and what is passed over. RaycastTest lays out a fixed row of targets that its tests add
 * to or move, while the SightTest cases begin with an empty world and build a game-like scene.
 * Most expected distances follow from a target's centre less its half depth or radius. Casts that
 * leave out the trigger argument ignore triggers, which several tests rely on.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "core/Layers.h"
#include "render/MeshRenderer.h"

using namespace dh;

namespace dhtest {
namespace {

// Targets for rays along +z at height 1. Near surfaces lie at z = 4.9 for the wall and the hidden
// box, 4.5 for the ball and 1.5 for the zone. The x offsets of 3 keep the ball and the hidden box
// off the central ray.
struct RaycastTest : PhysicsTest {
  RaycastTest() {
    Box("wall", {0, 1, 5}, {4, 2, 0.2f});
    Sphere("ball", {3, 1, 5}, 0.5f);
    Box("zone", {0, 1, 2}, {2, 2, 1}, true);
    Box("hidden", {-3, 1, 5}, {1, 2, 0.2f})->gameObject().SetLayer(Layer::IgnoreRaycast);
  }
};

TEST_F(RaycastTest, FirstHitHonoursDistanceMaskAndTriggers) {
  struct Case {
    const char* what;
    Vec3 origin, dir;
    float maxDistance;
    uint32_t mask;
    QueryTriggers triggers;
    const char* expect;  // "" for a miss
    float distance;
  };
  const float inf = PhysicsWorld::kInfinity;
  const uint32_t all = Layer::AllLayers, dflt = Layer::DefaultRaycastLayers;
  // The limits bracket the wall's face at 4.9: a reach of 4.8 misses and 4.91 hits. The ray at
  // height 2.5 clears the wall and the zone, whose tops are at 2.
  const Case cases[] = {
      {"trigger ignored, wall hit",
       {0, 1, 0},
       {0, 0, 1},
       inf,
       dflt,
       QueryTriggers::Ignore,
       "wall",
       4.9f},
      {"trigger seen when asked",
       {0, 1, 0},
       {0, 0, 1},
       inf,
       dflt,
       QueryTriggers::Collide,
       "zone",
       1.5f},
      {"too short", {0, 1, 0}, {0, 0, 1}, 4.8f, dflt, QueryTriggers::Ignore, "", 0},
      {"just long enough", {0, 1, 0}, {0, 0, 1}, 4.91f, dflt, QueryTriggers::Ignore, "wall", 4.9f},
      {"sphere", {3, 1, 0}, {0, 0, 1}, inf, dflt, QueryTriggers::Ignore, "ball", 4.5f},
      {"unnormalised direction",
       {3, 1, 0},
       {0, 0, 7},
       inf,
       dflt,
       QueryTriggers::Ignore,
       "ball",
       4.5f},
      {"IgnoreRaycast unseen by default",
       {-3, 1, 0},
       {0, 0, 1},
       inf,
       dflt,
       QueryTriggers::Ignore,
       "",
       0},
      {"IgnoreRaycast seen with all layers",
       {-3, 1, 0},
       {0, 0, 1},
       inf,
       all,
       QueryTriggers::Ignore,
       "hidden",
       4.9f},
      {"mask without Default",
       {0, 1, 0},
       {0, 0, 1},
       inf,
       Layer::Bit(Layer::Player),
       QueryTriggers::Collide,
       "",
       0},
      {"pointing away", {0, 1, 0}, {0, 0, -1}, inf, all, QueryTriggers::Collide, "", 0},
      {"zero direction", {0, 1, 0}, {0, 0, 0}, inf, all, QueryTriggers::Collide, "", 0},
      {"passes beside", {0, 2.5f, 0}, {0, 0, 1}, inf, all, QueryTriggers::Collide, "", 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool got = physics->Raycast(c.origin, c.dir, hit, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(got, c.expect[0] != 0) << c.what;
    // A miss leaves no hit to inspect, and an unexpected hit has already been reported by the
    // check above.
    if (!got || !c.expect[0]) continue;
    EXPECT_EQ(hit.gameObject->name(), c.expect) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    // Distance is in world units, not multiples of `dir`: the {0, 0, 7} case must still report
    // 4.5.
    const Vec3 point = c.origin + c.dir.normalized() * c.distance;
    EXPECT_NEAR(Vec3::Distance(hit.point, point), 0, 1e-3f) << c.what;
    // The box faces hit look toward -z, and the ball is struck on its axis, so one normal fits
    // every hit in the table.
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f) << c.what;
    EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<Collider>()) << c.what;
  }
}

TEST_F(RaycastTest, ColliderAroundTheOriginIsNotReported) {
  // A crate around the origin, the wall beyond it.
  Box("crate", {0, 1, 1}, {1.5f, 1.5f, 1.5f});
  Sphere("bubble", {0, 1, 1}, 1.2f);
  RaycastHit hit;
  // The ray starts within both crate and bubble and then crosses the zone, a trigger, so the wall
  // is the first thing left to report.
  ASSERT_TRUE(physics->Raycast({0, 1, 1}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "wall");
  // From outside the crate it is the first thing hit.
  ASSERT_TRUE(physics->Raycast({0, 1, -3}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "bubble");
  // The bubble's near side is at 1 - 1.2 = -0.2, which is 2.8 from z = -3; the crate's face at
  // 0.25 comes later.
  EXPECT_NEAR(hit.distance, 2.8f, 1e-3f);
}

TEST_F(RaycastTest, SkipsTheCallersObjectAndItsChildren) {
  GameObject* me = Make("me", {0, 1, 3.5f});
  me->AddComponent<SphereCollider>()->SetRadius(0.3f);
  GameObject* child = Make("hand", {0, 1, 4}, &me->transform());
  child->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "me");
  // With `me` passed, its sphere at z = 3.2 and the hand's box at 3.9 must both be skipped.
  // Skipping only the object itself would report the hand.
  ASSERT_TRUE(physics->Raycast({0, 1, 0}, {0, 0, 1}, hit, PhysicsWorld::kInfinity,
                               Layer::DefaultRaycastLayers, QueryTriggers::Ignore, me));
  EXPECT_EQ(hit.gameObject->name(), "wall");
}

TEST_F(RaycastTest, RaycastAllListsEveryColliderNearestFirst) {
  Box("far", {0, 1, 8}, {2, 2, 0.2f});
  std::vector<RaycastHit> hits;
  // One hit per collider, not one for entering and one for leaving. The zone counts because
  // triggers are asked for here.
  ASSERT_EQ(physics->RaycastAll({0, 1, 0}, {0, 0, 1}, hits, PhysicsWorld::kInfinity,
                                Layer::DefaultRaycastLayers, QueryTriggers::Collide),
            3);
  EXPECT_EQ(hits[0].gameObject->name(), "zone");
  EXPECT_EQ(hits[1].gameObject->name(), "wall");
  EXPECT_EQ(hits[2].gameObject->name(), "far");
  EXPECT_NEAR(hits[2].distance, 7.9f, 1e-3f);
}

TEST_F(RaycastTest, CastsSeeMovesMadeByScriptsAndDisabledCollidersVanish) {
  BoxCollider* wall = world.Find("wall")->GetComponent<BoxCollider>();
  wall->transform().SetPosition({0, 1, 3});  // no physics step in between
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
  // The depth grows from 0.2 to 1 around z = 3, so the near face moves from 2.9 to 2.5.
  wall->SetSize({4, 2, 1});
  ASSERT_TRUE(physics->Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  wall->SetEnabled(false);
  EXPECT_FALSE(physics->Raycast({0, 1, 0}, {0, 0, 1}, hit));
  // Scaled while disabled, so enabling must pick up the new size: half depth 0.5 * 2 = 1 puts the
  // face at z = 2.
  wall->gameObject().transform().SetLocalScale({1, 1, 2});
  wall->SetEnabled(true);
  ASSERT_TRUE(physics->Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
}

TEST_F(RaycastTest, MeshCollidersAreOneSided) {
  GameObject* floor = Make("meshfloor", {0, -2, 0});
  floor->AddComponent<MeshCollider>()->SetMesh("plane");
  GameObject* cube = Make("meshcube", {10, 0, 0});
  cube->AddComponent<MeshRenderer>()->primitive = PrimitiveType::Cube;
  cube->AddComponent<MeshCollider>();  // takes the renderer's cube
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast({1, 0, -1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject->name(), "meshfloor");
  EXPECT_NEAR(hit.distance, 2, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  EXPECT_FALSE(physics->Raycast({1, -3, -1}, {0, 1, 0}, hit)) << "the plane's back";
  ASSERT_TRUE(physics->Raycast({10, 0, -3}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "meshcube");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  // From the centre the ray meets only the back of a triangle, which does not count.
  EXPECT_FALSE(physics->Raycast({10, 0, 0}, {0, 0, 1}, hit)) << "from inside the closed mesh";
}

using SightTest = PhysicsTest;

// The eye at height 1.7 lies inside both the granny's capsule and her stun trigger, and neither
// may block the ray. The player's capsule surface lies slightly nearer than the head sphere at the
// aimed height, so the body must be on IgnoreRaycast for the head to be hit first.
TEST_F(SightTest, EnemySightReachesThePlayersHeadPastWhatShouldNotCount) {
  // The granny: a kinematic body with its capsule and its stun trigger around the eye.
  GameObject* granny = Make("granny", {0, 0, 0});
  granny->SetTag("Bot");
  auto* body = granny->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  auto* capsule = granny->AddComponent<CapsuleCollider>();
  capsule->SetCenter({0, 1, 0});
  capsule->SetRadius(0.4f);
  capsule->SetHeight(2);
  GameObject* stun = Make("stun", {0, 1, 0}, &granny->transform());
  stun->AddComponent<SphereCollider>()->SetRadius(1.5f);
  stun->GetComponent<SphereCollider>()->SetTrigger(true);
  // The player: a body capsule on IgnoreRaycast with the head sphere inside it.
  CharacterController* player = Controller({0, 0, 6}, 1.8f);
  player->gameObject().SetLayer(Layer::IgnoreRaycast);
  player->gameObject().SetTag("Player");
  GameObject* head =
      Make("head", player->transform().position() + Vec3(0, 0.8f, 0), &player->transform());
  head->SetTag("PlayerHead");
  head->AddComponent<SphereCollider>()->SetRadius(0.25f);
  Steps(1);

  const Vec3 eye = granny->transform().position() + Vec3(0, 1.7f, 0);
  const Vec3 aim = player->transform().position() + Vec3(0, 0.8f, 0);
  // Casts afresh on each call, so it sees the wall added and changed below. An empty string means
  // a miss, while "Untagged" means something without a tag was hit.
  auto firstTag = [&]() -> std::string {
    RaycastHit hit;
    if (!physics->Raycast(eye, (aim - eye).normalized(), hit)) return "";
    return hit.gameObject->tag();
  };
  EXPECT_EQ(firstTag(), "PlayerHead");
  BoxCollider* wall = Box("wall", {0, 1.5f, 3}, {3, 3, 0.2f});
  EXPECT_EQ(firstTag(), "Untagged") << "a wall between them";
  wall->SetTrigger(true);
  EXPECT_EQ(firstTag(), "PlayerHead") << "a trigger between them";
}

TEST_F(SightTest, SphereCastFindsTheGroundUnderTheControllersOwnShapes) {
  Floor();
  Ramp(30, 5);
  CharacterController* player = Controller({0, 0, 0});
  GameObject* head =
      Make("head", player->transform().position() + Vec3(0, 0.8f, 0), &player->transform());
  head->AddComponent<SphereCollider>()->SetRadius(0.25f);
  Steps(1);
  // As the walking code does: the capsule's radius, half its height, every layer.
  RaycastHit hit;
  const Vec3 from = player->transform().position();
  // The sphere starts inside the controller's own capsule, which the all-layers mask does not
  // exclude. The distance is how far the centre travels: 1.08 - 0.5 = 0.58, within the limit of 1.
  ASSERT_TRUE(physics->SphereCast(from, player->radius(), Vec3::down(), hit,
                                  player->height() * 0.5f, Layer::AllLayers));
  EXPECT_EQ(hit.gameObject->name(), "floor");
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  EXPECT_NEAR(hit.distance, from.y - player->radius(), 2e-3f);
  EXPECT_NEAR(hit.point.y, 0, 2e-3f);
  // Over the ramp the normal is the slope's.
  ASSERT_TRUE(physics->SphereCast({8, 5, 0}, 0.5f, Vec3::down(), hit));
  EXPECT_EQ(hit.gameObject->name(), "ramp");
  EXPECT_NEAR(Vec3::Angle(hit.normal, Vec3::up()), 30, 0.5f);
  // Nothing below the floor.
  EXPECT_FALSE(physics->SphereCast({0, -2, 0}, 0.5f, Vec3::down(), hit));
}

}  // namespace
}  // namespace dhtest
