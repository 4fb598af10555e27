// Navigation on the physics part: the navmesh built from a scene's solid colliders, and an
// agent's colliders meeting doors and markers on its way (trigger and collision events).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Reflect.h"
#include "core/World.h"
#include "nav/NavComponents.h"
#include "nav/NavMeshAgent.h"
#include "nav/Navigation.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "platform/nav/NavTestScenes.h"

namespace dh::navtest {

// Writes down the physics events its object receives: "<event>:<other object>".
class EventLog : public Component {
  DH_COMPONENT(EventLog, Component)
 public:
  std::vector<std::string> lines;
  void OnTriggerEnter(Collider& other) override { lines.push_back("enter:" + other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { lines.push_back("exit:" + other.gameObject().name()); }
  void OnCollisionEnter(const Collision& c) override {
    lines.push_back("collision:" + (c.collider ? c.collider->gameObject().name() : std::string("?")));
  }
};
DH_REFLECT(EventLog) {}

namespace {

using Json = nlohmann::json;

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

Json Solid(const std::string& name, Vec3 position, Vec3 size, Json more = Json::object()) {
  Json box = {{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}};
  for (auto it = more.begin(); it != more.end(); ++it) box[it.key()] = it.value();
  return Json{{"name", name},
              {"static", true},
              {"position", {position.x, position.y, position.z}},
              {"components", Json::array({box})}};
}

// The two rooms of NavTestScenes.h in colliders: a plane mesh floor, box walls.
Json House(Json extra) {
  const float h = kWallHeight, y = h * 0.5f;
  Json objects = Json::array({
      {{"name", "Floor"},
       {"static", true},
       {"scale", {1.24, 1, 0.84}},
       {"components", Json::array({{{"type", "MeshCollider"}, {"mesh", "plane"}}})}},
      Solid("WallWest", {-6.1f, y, 0}, {0.2f, h, 8.4f}),
      Solid("WallEast", {6.1f, y, 0}, {0.2f, h, 8.4f}),
      Solid("WallSouth", {0, y, -4.1f}, {12.4f, h, 0.2f}),
      Solid("WallNorth", {0, y, 4.1f}, {12.4f, h, 0.2f}),
      Solid("DividerSouth", {0, y, (-4.0f + kDoorZ0) * 0.5f}, {2 * kWallHalf, h, kDoorZ0 + 4.0f}),
      Solid("DividerNorth", {0, y, (kDoorZ1 + 4.0f) * 0.5f}, {2 * kWallHalf, h, 4.0f - kDoorZ1}),
  });
  for (const Json& e : extra) objects.push_back(e);
  return Json{{"objects", objects}};
}

// An enemy: tagged "Bot", a capsule body from the feet up, an agent.
Json Enemy(Vec3 at) {
  return Json{{"name", "Granny"},
              {"tag", "Bot"},
              {"position", {at.x, at.y, at.z}},
              {"components", Json::array({{{"type", "CapsuleCollider"}, {"radius", 0.3}, {"height", 1.7},
                                           {"center", {0, 0.85, 0}}},
                                          {{"type", "NavMeshAgent"}, {"radius", 0.35}}})}};
}

class NavPhysicsTest : public ::testing::Test {
 protected:
  NavPhysicsTest() : world_(WorldConfig{"", true, 1}) {
    RegisterPhysicsComponents();
    RegisterNavComponents();
    EventLog::StaticType();
    world_.Install<PhysicsWorld>(std::make_unique<PhysicsWorld>(world_));
    InstallNavigation(world_);
  }
  void Load(const Json& scene) {
    world_.scenes().AddScene("s" + std::to_string(++loads_), scene);
    world_.scenes().LoadScene("s" + std::to_string(loads_));
    world_.step(0);
  }
  Navigation& nav() { return *world_.Get<Navigation>(); }
  // Walks the enemy to `to` in frames of `dt`; returns the smallest distance kept from the
  // dividing wall.
  float Walk(Vec3 to, float dt = 1.0f / 60) {
    GameObject* enemy = world_.Find("Granny");
    NavMeshAgent* agent = enemy->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(agent->SetDestination(to));
    float closest = 1e9f;
    for (int i = 0; i < static_cast<int>(20 / dt); ++i) {
      world_.step(dt);
      closest = std::fmin(closest, DistanceToDividingWall(enemy->transform().position()));
      if (i > 10 && agent->velocity() == Vec3::zero()) break;
    }
    return closest;
  }
  World world_;
  int loads_ = 0;
};

TEST_F(NavPhysicsTest, MeshFromCollidersLeadsAroundTheWallAndThroughTheDoorway) {
  Load(House(Json::array({Enemy({-4, 0, -2})})));
  ASSERT_NE(nav().navMesh(), nullptr) << nav().lastBuildProblem();
  NavMeshPath path;
  ASSERT_TRUE(nav().CalculatePath({-4, 0, -2}, {4, 0, -2}, path));
  EXPECT_TRUE(path.complete());
  EXPECT_GT(path.length(), 8.5f);
  const float closest = Walk({4, 0, -2});
  EXPECT_LT(Flat(world_.Find("Granny")->transform().position(), {4, 0, -2}), 0.1f);
  EXPECT_GE(closest, 0.35f - 0.02f);
}

TEST_F(NavPhysicsTest, TriggersMovingBodiesAndDisabledCollidersDoNotShapeTheMesh) {
  // Blocks across the west room's middle, each one left out of the mesh for its own reason.
  Json trigger = Solid("Zone", {-3, 1, 0}, {1, 2, 5}, {{"isTrigger", true}});
  Json crate = Solid("Crate", {-3, 1, 0}, {1, 2, 5});
  crate["components"].push_back({{"type", "Rigidbody"}, {"isKinematic", true}});
  Json off = Solid("Off", {-3, 1, 0}, {1, 2, 5}, {{"enabled", false}});
  Json door = Solid("Door", {-3, 1, 0}, {1, 2, 5});
  door["static"] = false;
  for (const Json& block : {trigger, crate, off, door}) {
    Load(House(Json::array({block})));
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({-5, 0, 0}, {-1, 0, 0}, path)) << block["name"];
    EXPECT_NEAR(path.length(), 4.0f, 0.05f) << block["name"];
  }
  // A static solid block is walked round.
  Load(House(Json::array({Solid("Block", {-3, 1, 0}, {1, 2, 5})})));
  NavMeshPath path;
  ASSERT_TRUE(nav().CalculatePath({-5, 0, 0}, {-1, 0, 0}, path));
  EXPECT_GT(path.length(), 5.5f);
}

TEST_F(NavPhysicsTest, EnemyWalkingThroughADoorsTriggerRaisesItsEnterAndExit) {
  // The door's trigger volume fills the doorway; the door is not static, so the mesh ignores it.
  Json door = Solid("DoorTrigger", {0, 1, (kDoorZ0 + kDoorZ1) * 0.5f}, {0.8f, 2, kDoorZ1 - kDoorZ0},
                    {{"isTrigger", true}});
  door["static"] = false;
  door["components"].push_back({{"type", "EventLog"}});
  Load(House(Json::array({door, Enemy({-4, 0, -2})})));
  Walk({4, 0, -2});
  EXPECT_LT(Flat(world_.Find("Granny")->transform().position(), {4, 0, -2}), 0.1f);
  const auto& lines = world_.Find("DoorTrigger")->GetComponent<EventLog>()->lines;
  EXPECT_EQ(lines, (std::vector<std::string>{"enter:Granny", "exit:Granny"}));
}

TEST_F(NavPhysicsTest, EnemyWalkingIntoAClosedDoorCollidesWithIt) {
  // A closed door leaf in the doorway: solid, not static (it swings), so agents walk at it.
  Json door = Solid("Door", {0, 1, (kDoorZ0 + kDoorZ1) * 0.5f}, {0.1f, 2, kDoorZ1 - kDoorZ0});
  door["static"] = false;
  door["components"].push_back({{"type", "EventLog"}});
  Load(House(Json::array({door, Enemy({-4, 0, -2})})));
  NavMeshPath path;
  ASSERT_TRUE(nav().CalculatePath({-4, 0, -2}, {4, 0, -2}, path));
  EXPECT_TRUE(path.complete()) << "the door leaf closed the doorway in the mesh";
  Walk({4, 0, -2});
  const auto& lines = world_.Find("Door")->GetComponent<EventLog>()->lines;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "collision:Granny");
}

TEST_F(NavPhysicsTest, EnemyHaltsAboutItsRadiusShortOfACarvingDoorAndWalksOnWhenItSwingsOpen) {
  // The leaf's obstacle takes its box from the collider (the door is not static, so the mesh
  // build leaves the leaf itself out).
  Json door = Solid("Door", {0, 0, kDoorZ0}, {0.1f, 2, kDoorZ1 - kDoorZ0},
                    {{"center", {0, 1, (kDoorZ1 - kDoorZ0) * 0.5f}}});
  door["static"] = false;
  door["components"].push_back({{"type", "NavMeshObstacle"}});
  Load(House(Json::array({door, Enemy({-4, 0, 2})})));
  GameObject* enemy = world_.Find("Granny");
  NavMeshAgent* agent = enemy->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination({4, 0, 2}));
  float maxX = -1e9f;
  for (int i = 0; i < 6 * 60; ++i) {
    world_.step(1.0f / 60);
    maxX = std::fmax(maxX, enemy->transform().position().x);
  }
  EXPECT_LT(maxX, -0.2f) << "its body went into the leaf";
  EXPECT_GT(enemy->transform().position().x, -0.7f) << "halted far from the door";

  world_.Find("Door")->transform().SetEulerAngles({0, 90, 0});
  for (int i = 0; i < 6 * 60; ++i) world_.step(1.0f / 60);
  EXPECT_LT(Flat(enemy->transform().position(), {4, 0, 2}), 0.1f);
}

}  // namespace
}  // namespace dh::navtest
