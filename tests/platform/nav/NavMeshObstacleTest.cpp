// NavMeshObstacle: a door leaf in the two-room house's doorway carves it while shut, for the
// agents and for path queries, and frees it when it swings open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshObstacle.h"
#include "nav/NavMeshPath.h"
#include "nav/Navigation.h"
#include "physics/BoxCollider.h"
#include "platform/nav/NavTestScenes.h"
#include "platform/nav/NavWorldFixture.h"

namespace dh {
namespace {

using navtest::Agent;
using navtest::Json;
using navtest::TwoRoomsScene;

// Hangs one door leaf in the doorway and checks what its angle does to walking agents, path
// queries and point sampling. Door writes the object's JSON, LoadHouse loads it and fetches the
// pointers anew, and Swing turns the leaf; the mesh follows at the next world step or a direct
// UpdateObstacles call. Two things are kept apart: the leaf's outline is cut into the mesh when
// that is built, and the polygons cut out are shut or freed later as the leaf moves. An obstacle
// that missed the build therefore has nothing to shut until a rebuild.
constexpr float kFrame = 1.0f / 60.0f;
// The middle of the doorway (the dividing wall is at x = 0).
const Vec3 kDoorway(0, 0, (navtest::kDoorZ0 + navtest::kDoorZ1) * 0.5f);
// One point on either side of the wall at x = 0, so the sign of x tells which room an agent or a
// path end is in.
const Vec3 kInA(-4, 0, 2.1f), kInB(4, 0, 2.1f);

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A door hinged at the south jamb of the doorway; its leaf fills the doorway when the yaw is 0
// and lies along the wall in room B at 90.
Json Door(Json obstacle = Json::object(), Json extraComponents = Json::array()) {
  // The centre is half the size along y and z, so the box stands on the floor with one edge at the
  // object's origin, the hinge. At yaw 0 it covers z from 0 to 1.2 from there; at 90 it reaches
  // 1.2 m along +x instead.
  Json o = {{"type", "NavMeshObstacle"}, {"size", {0.07, 2.2, 1.2}}, {"center", {0, 1.1, 0.6}}};
  // Replaces whole values by key, so a test that passes a size gives all three numbers.
  for (auto it = obstacle.begin(); it != obstacle.end(); ++it) o[it.key()] = it.value();
  Json components = Json::array({o});
  for (const Json& c : extraComponents) components.push_back(c);
  return Json{{"name", "Door"}, {"position", {0, 0, navtest::kDoorZ0}}, {"components", components}};
}

class NavMeshObstacleTest : public ::testing::Test {
 protected:
  NavMeshObstacleTest() : world_(WorldConfig{"", true, 1}) {
    navtest::SetUpWorld(world_);
    BoxCollider::StaticType();
  }

  void LoadHouse(Json door, bool withAgent = true, Vec3 start = kInA) {
    Json extra = Json::array({door});
    if (withAgent) extra.push_back(Agent("Walker", start, {{"radius", 0.35}, {"speed", 3.5}}));
    navtest::Load(world_, "house", TwoRoomsScene(extra));
    nav_ = world_.Get<Navigation>();
    ASSERT_NE(nav_->navMesh(), nullptr);
    door_ = world_.FindIncludingInactive("Door");
    // A door without components is a bare object that stands in for no door; obstacle_ is then
    // left as it was.
    if (door.contains("components")) {
      ASSERT_NE(door_, nullptr);
      obstacle_ = door_->GetComponent<NavMeshObstacle>();
    }
    if (withAgent) {
      walker_ = world_.Find("Walker");
      agent_ = walker_->GetComponent<NavMeshAgent>();
      ASSERT_TRUE(agent_->isOnNavMesh());
    }
  }
  void Swing(float yaw) { door_->transform().SetEulerAngles({0, yaw, 0}); }
  // This, script and Walk need a house loaded with an agent.
  Vec3 pos() const { return walker_->transform().position(); }
  navtest::NavTestScript& script() { return *walker_->GetComponent<navtest::NavTestScript>(); }
  // Steps `seconds`, returning the largest x the walker reached.
  float Walk(float seconds) {
    // Starts below any real position so that the first frame sets it. A result under 0 means the
    // walker did not cross the wall's plane in any frame, which its end position alone could not
    // show.
    float maxX = -1e9f;
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      world_.step(kFrame);
      maxX = std::max(maxX, pos().x);
    }
    return maxX;
  }
  bool PathComplete(Vec3 from = kInA, Vec3 to = kInB) {
    NavMeshPath path;
    // CalculatePath also returns true for a partial path, so complete() has to confirm that the
    // path reaches its end.
    return nav_->CalculatePath(from, to, path) && path.complete();
  }

  World world_;
  Navigation* nav_ = nullptr;
  GameObject* door_ = nullptr;
  NavMeshObstacle* obstacle_ = nullptr;
  GameObject* walker_ = nullptr;
  NavMeshAgent* agent_ = nullptr;
};

TEST_F(NavMeshObstacleTest, AgentHaltsAtTheShutDoorAndReachesTheFarRoomWhenItOpens) {
  LoadHouse(Door());
  // Makes sure something was cut; otherwise the equality below could hold as 0 == 0.
  ASSERT_GT(obstacle_->carvedPolygonCount(), 0);
  EXPECT_EQ(obstacle_->shutPolygonCount(), obstacle_->carvedPolygonCount());
  ASSERT_TRUE(agent_->SetDestination(kInB));
  // 8 s at 3.5 m/s would cover 28 m, so it is the door and not the time that ends the walk.
  EXPECT_LT(Walk(8), 0.0f) << "walked through the shut door";
  EXPECT_LT(Flat(pos(), kDoorway), 0.8f) << "halted away from the door";
  EXPECT_LT(agent_->velocity().magnitude(), 0.05f);

  // The game keeps giving the same destination; the door opens.
  Swing(90);
  // Called directly so that the pending search can be seen before a step lets the agent act on it.
  nav_->UpdateObstacles();
  EXPECT_TRUE(agent_->pathPending()) << "did not try again for its destination";
  // Giving the same destination in each frame must not keep the agent from getting there.
  script().onUpdate = [this] { agent_->SetDestination(kInB); };
  Walk(6);
  EXPECT_EQ(obstacle_->shutPolygonCount(), 0);
  EXPECT_LT(Flat(pos(), kInB), 0.1f);
}

TEST_F(NavMeshObstacleTest, PathQueriesAndSamplingRefuseTheShutDoorway) {
  LoadHouse(Door(), /*withAgent=*/false);
  NavMeshPath path;
  ASSERT_TRUE(nav_->CalculatePath(kInA, kInB, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  EXPECT_LT(path.corners().back().x, 0.0f);
  Vec3 hit;
  // Sampling skips the shut polygons, and no open floor lies within 0.2 m of the doorway's middle.
  EXPECT_FALSE(nav_->SamplePosition(kDoorway, 0.2f, hit));

  Swing(90);
  world_.step(kFrame);
  ASSERT_TRUE(nav_->CalculatePath(kInA, kInB, path));
  EXPECT_TRUE(path.complete());
  EXPECT_NEAR(path.corners().back().x, kInB.x, 0.05f);
  EXPECT_TRUE(nav_->SamplePosition(kDoorway, 0.2f, hit));

  // Shut again: refused again.
  Swing(0);
  world_.step(kFrame);
  EXPECT_FALSE(PathComplete());
}

// With or without a margin: the margin widens what is shut, not when.
TEST_F(NavMeshObstacleTest, TheLeafShutsTheDoorwayUntilItHasSwungClearOfIt) {
  for (float margin : {0.0f, 0.6f}) {
    LoadHouse(Door({{"margin", margin}}), /*withAgent=*/false);
    struct Case {
      float yaw;
      bool passable;
    };
    // At 20 degrees the leaf's free end is at x = 0.41 and still 1.13 m along the doorway; at 45
    // degrees it is at 0.85 and 0.85. The cases run in one house without a reload, so each angle
    // also has to undo what the one before it left.
    const Case cases[] = {{0, false}, {10, false}, {20, false}, {-10, false}, {45, true},
                          {60, true}, {90, true},  {-90, true}, {180, true}};
    for (const Case& c : cases) {
      Swing(c.yaw);
      world_.step(kFrame);
      EXPECT_EQ(PathComplete(), c.passable) << "door at " << c.yaw << " degrees, margin " << margin;
    }
  }
}

TEST_F(NavMeshObstacleTest, AMarginKeepsAgentsThatMuchFartherOffTheShutLeaf) {
  float halted[2];
  for (int withMargin = 0; withMargin < 2; ++withMargin) {
    LoadHouse(Door({{"margin", withMargin ? 0.6 : 0.0}}));
    ASSERT_TRUE(agent_->SetDestination(kInB));
    EXPECT_LT(Walk(8), 0.0f);
    // Distance in the ground plane to the leaf (x = 0, z over the doorway).
    const float dz = std::max({navtest::kDoorZ0 - pos().z, pos().z - navtest::kDoorZ1, 0.0f});
    // dz is 0 while the walker is level with the leaf, and the distance is then just its offset in
    // x.
    halted[withMargin] = std::hypot(pos().x, dz);
    // Swung open, the way is free again.
    Swing(90);
    // No new destination is given: the agent must have kept the one it could not reach and set off
    // again by itself.
    Walk(6);
    EXPECT_LT(Flat(pos(), kInB), 0.1f) << "margin " << withMargin;
  }
  // Compares two halts rather than one distance, so the agent's own radius drops out. The gap may
  // be 0.35 to 0.85 m.
  EXPECT_NEAR(halted[1] - halted[0], 0.6f, 0.25f) << halted[0] << " " << halted[1];
}

TEST_F(NavMeshObstacleTest, AgentWalkingThroughReplansWhenTheDoorShutsInFrontOfIt) {
  LoadHouse(Door(), true, {-5, 0, 2.1f});
  Swing(90);
  world_.step(kFrame);
  ASSERT_TRUE(agent_->SetDestination(kInB));
  for (int i = 0; i < 600 && pos().x < -1.5f; ++i) world_.step(kFrame);
  // Shows that the loop ended by reaching the spot and not by using up its 600 frames.
  ASSERT_GT(pos().x, -1.6f);
  ASSERT_GT(agent_->velocity().magnitude(), 1.0f) << "should be on its way through";

  Swing(0);
  nav_->UpdateObstacles();  // what the frame does before the agents move
  EXPECT_TRUE(agent_->pathPending()) << "did not search again at once";
  EXPECT_LT(Walk(5), 0.0f) << "walked through the door that shut in front of it";
  EXPECT_LT(Flat(pos(), kDoorway), 0.8f);
  EXPECT_LT(agent_->velocity().magnitude(), 0.05f);
}

TEST_F(NavMeshObstacleTest, AgentStandingInTheDoorwayWhenItShutsIsPutOnOneSideOfIt) {
  LoadHouse(Door(), true, kDoorway);
  Swing(90);
  world_.step(kFrame);
  // The door was shut at load, so the start position cannot be relied on; the agent is put into
  // the doorway once that is open.
  ASSERT_TRUE(agent_->Warp(kDoorway));
  world_.step(kFrame);
  ASSERT_LT(std::fabs(pos().x), 0.05f);
  Swing(0);
  Walk(0.5f);
  EXPECT_TRUE(agent_->isOnNavMesh());
  // Either side will do, so only the distance from the wall's plane is checked.
  EXPECT_GT(std::fabs(pos().x), 0.2f) << "left standing under the leaf";
  EXPECT_LT(Flat(pos(), kDoorway), 0.8f);
  // And it walks off to a point on its own side.
  const Vec3 mySide(pos().x < 0 ? -3.0f : 3.0f, 0, 0);
  // The target is picked on the side the agent was put on, since the other room is cut off by the
  // shut door.
  ASSERT_TRUE(agent_->SetDestination(mySide));
  Walk(3);
  EXPECT_LT(Flat(pos(), mySide), 0.1f);
}

// Each way of lifting an obstacle frees the doorway it shut; the agent walks through.
TEST_F(NavMeshObstacleTest, DisablingDeactivatingUncarvingOrDestroyingTheDoorFreesTheDoorway) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and get what they need as
    // arguments.
    void (*lift)(World&, GameObject&, NavMeshObstacle&);
  };
  const Case cases[] = {
      {"component disabled", [](World&, GameObject&, NavMeshObstacle& o) { o.SetEnabled(false); }},
      {"object deactivated", [](World&, GameObject& d, NavMeshObstacle&) { d.SetActive(false); }},
      {"carve off", [](World&, GameObject&, NavMeshObstacle& o) { o.carve = false; }},
      {"object destroyed", [](World& w, GameObject& d, NavMeshObstacle&) { w.Destroy(&d); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loads a new house for each case, because the one before may have destroyed its door.
    LoadHouse(Door());
    ASSERT_FALSE(PathComplete());
    ASSERT_TRUE(agent_->SetDestination(kInB));
    // Sets the agent walking towards the shut door, so that lifting the obstacle has to change a
    // path already in use.
    world_.step(kFrame);
    c.lift(world_, *door_, *obstacle_);
    Walk(8);
    EXPECT_TRUE(PathComplete());
    EXPECT_LT(Flat(pos(), kInB), 0.1f);
  }
}

// Obstacles that do not carve at load leave the house as it was, and one switched on later
// shuts the doorway it carved.
TEST_F(NavMeshObstacleTest, AnObstacleWithoutCarveOrDisabledChangesNothing) {
  const Json doors[] = {Door({{"carve", false}}), Door({{"enabled", false}})};
  for (const Json& door : doors) {
    SCOPED_TRACE(door.dump());
    // Made anew per door and before the load, so it holds just the lines that this case logs.
    LogCapture log;
    LoadHouse(door);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(obstacle_->shutPolygonCount(), 0);
    EXPECT_TRUE(PathComplete());
    ASSERT_TRUE(agent_->SetDestination(kInB));
    EXPECT_GT(Walk(6), 0.0f);
    EXPECT_LT(Flat(pos(), kInB), 0.1f);
  }
  // The disabled one carved at load; enabled, it shuts the doorway.
  obstacle_->SetEnabled(true);
  // obstacle_ still belongs to the second door, the disabled one, as the loop loaded it last.
  world_.step(kFrame);
  EXPECT_FALSE(PathComplete(kInB, kInA));
}

TEST_F(NavMeshObstacleTest, TakesItsBoxFromTheCollidersWhenItsSizeIsZero) {
  const Json collider = {
      {"type", "BoxCollider"}, {"size", {0.07, 2.2, 1.2}}, {"center", {0, 1.1, 0.6}}};
  // The collider has the same box as Door's default obstacle, so the doorway must shut and open
  // just as with an explicit size.
  LoadHouse(Door({{"size", {0, 0, 0}}, {"center", {0, 0, 0}}}, Json::array({collider})), false);
  EXPECT_GT(obstacle_->shutPolygonCount(), 0);
  EXPECT_FALSE(PathComplete());
  Swing(90);
  world_.step(kFrame);
  EXPECT_TRUE(PathComplete());
}

TEST_F(NavMeshObstacleTest, BadBoxDataLogsOneLineAndIsIgnored) {
  struct Case {
    const char* name;
    Json door;
  };
  const Case cases[] = {
      {"negative size", Door({{"size", {0.07, -2.2, 1.2}}})},
      {"negative margin", Door({{"margin", -0.5}})},
      {"partly zero size", Door({{"size", {0, 2.2, 1.2}}})},
      {"zero size, no collider", Door({{"size", {0, 0, 0}}})},
      {"zero size, only a trigger",
       Door({{"size", {0, 0, 0}}}, Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}}}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    LoadHouse(c.door);
    ASSERT_TRUE(agent_->SetDestination(kInB));
    Walk(6);
    // Counted after 6 s of frames, so a message repeated per frame would fail here. It is an
    // ASSERT because the next line reads errors[0].
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("NavMeshObstacle on 'Door'"), std::string::npos) << log.errors[0];
    EXPECT_TRUE(PathComplete());
    EXPECT_LT(Flat(pos(), kInB), 0.1f);
  }
}

TEST_F(NavMeshObstacleTest, AnObstacleMadeAfterTheBuildSaysSoOnceAndCarvesAtTheNextRebuild) {
  LoadHouse(Json{{"name", "Nothing"}}, false);
  // Starts after the load, so only what the late door causes is counted.
  LogCapture log;
  GameObject* late = world_.InstantiateData(Door(), "test");
  ASSERT_NE(late, nullptr);
  world_.step(kFrame);
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_TRUE(log.HasError("after the navmesh was built"));
  // The door stands shut in the doorway, yet without a cut in the mesh it blocks nothing.
  EXPECT_TRUE(PathComplete());
  nav_->Rebuild(world_);
  EXPECT_FALSE(PathComplete());
  EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
}  // namespace dh
