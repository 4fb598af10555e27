// What goes into a scene's navmesh (static objects, modifiers, moving bodies), the scene's
// build settings, and the path queries game code makes through Navigation.
#include "nav/Navigation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/Log.h"
#include "nav/NavMesh.h"
#include "nav/NavMeshAgent.h"
#include "platform/nav/NavTestScenes.h"
#include "platform/nav/NavWorldFixture.h"

namespace dh {
namespace {

using navtest::Box;
using navtest::Json;

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Each test gets a new fixture and so its own world, but loads within one test share that world.
// The constructor installs Navigation before a test body runs, which nav() relies on when it
// dereferences the lookup.
class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest() : world_(WorldConfig{"", true, 1}) { navtest::SetUpWorld(world_); }
  Navigation& nav() { return *world_.Get<Navigation>(); }
  World world_;
};

// A 12 x 8 m floor with a 1 x 3 x 4 m block in the middle, the block set up per case; the
// way from x -4 to x 4 along z 0 is straight unless the block is in the mesh.
TEST_F(NavigationTest, WhatShapesTheMesh) {
  // One setup of the block and its parent; `blocks` is the expected outcome, true when the path
  // has to go round.
  struct Case {
    const char* name;
    bool blockStatic;
    int blockMode;   // NavMeshModifier on the block, -1 for none
    int parentMode;  // NavMeshModifier on the block's parent, -1 for none
    bool blockMoving;
    bool blocks;
  };
  // The rows also fix which rule wins: a modifier on the block overrides its parent's, a walkable
  // or obstacle mark brings in a non-static block, and a moving body stays out even when marked
  // walkable.
  const Case cases[] = {
      {"static solid", true, -1, -1, false, true},
      {"not static (a door, a pickup)", false, -1, -1, false, false},
      {"not static, marked walkable", false, 1, -1, false, true},
      {"not static, marked obstacle", false, 2, -1, false, true},
      {"static, marked ignored", true, 3, -1, false, false},
      {"static, under an ignored parent", true, -1, 3, false, false},
      {"static, ignored parent, marked walkable", true, 1, 3, false, true},
      {"static moving body", true, -1, -1, true, false},
      {"moving body marked walkable", true, 1, -1, true, false},
      {"static, modifier in auto mode", true, 0, -1, false, true},
      {"static, carried by an agent", true, -1, -1, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    Json block = Box("Block", {0, 1.5f, 0}, {1, 3, 4});
    block["static"] = c.blockStatic;
    if (c.blockMoving) block["components"][0]["moving"] = true;
    if (c.blockMode >= 0) block["components"].push_back({{"type", "NavMeshModifier"}, {"mode", c.blockMode}});
    Json parent = {{"name", "Furniture"}, {"children", Json::array({block})}};
    // The agent is switched on by the row's name, not by a field: a name containing "agent" puts a
    // NavMeshAgent on the parent. Renaming that row would drop the agent and turn it into a plain
    // static block.
    if (std::string(c.name).find("agent") != std::string::npos)
      parent["components"] = Json::array({{{"type", "NavMeshAgent"}}});
    // This assigns the whole component list, so a row with both a parent modifier and "agent" in
    // its name would lose the agent.
    if (c.parentMode >= 0)
      parent["components"] = Json::array({{{"type", "NavMeshModifier"}, {"mode", c.parentMode}}});
    const Json scene = {{"objects", Json::array({Box("Floor", {0, -0.1f, 0}, {12, 0.2f, 8}), parent})}};
    navtest::Load(world_, "case" + std::to_string(n++), scene);
    ASSERT_NE(nav().navMesh(), nullptr) << c.name << ": " << nav().lastBuildProblem();
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({-4, 0, 0}, {4, 0, 0}, path)) << c.name;
    EXPECT_TRUE(path.complete()) << c.name;
    // The block spans x -0.5..0.5 and z -2..2. Even with no agent margin, the way round its
    // corners is 2 * hypot(3.5, 2) + 1, about 9.06 m, so 8.5 separates a detour from the straight
    // 8 m.
    if (c.blocks)
      EXPECT_GT(path.length(), 8.5f) << c.name;
    else
      EXPECT_NEAR(path.length(), 8.0f, 0.05f) << c.name;
  }
}

TEST_F(NavigationTest, InactiveObjectsAndDisabledModifiersDoNotCount) {
  Json hidden = Box("Hidden", {0, 1.5f, 0}, {1, 3, 4});
  hidden["active"] = false;
  // This block covers z 2..3, clear of the straight line along z 0, so it cannot disturb the
  // length check meant for the hidden one. Its modifier says ignore but is disabled, so the block
  // should count as ordinary static geometry.
  Json ignoredOff = Box("Shown", {0, 1.5f, 2.5f}, {1, 3, 1});
  ignoredOff["components"].push_back({{"type", "NavMeshModifier"}, {"mode", 3}, {"enabled", false}});
  const Json scene = {{"objects", Json::array({Box("Floor", {0, -0.1f, 0}, {12, 0.2f, 8}), hidden, ignoredOff})}};
  navtest::Load(world_, "s", scene);
  NavMeshPath path;
  ASSERT_TRUE(nav().CalculatePath({-4, 0, 0}, {4, 0, 0}, path));
  EXPECT_NEAR(path.length(), 8.0f, 0.05f) << "the inactive block was built in";
  Vec3 hit;
  // The sample point is the block's centre on the floor, 0.5 m from its nearest side. With the
  // block in the mesh, no floor lies within 0.3 m.
  EXPECT_FALSE(nav().SamplePosition({0, 0, 2.5f}, 0.3f, hit)) << "the block whose modifier is off was left out";
}

TEST_F(NavigationTest, PathQueriesThroughTheSystem) {
  navtest::Load(world_, "house", navtest::TwoRoomsScene(Json::array({Box("Island", {12, -0.1f, 0}, {4, 0.2f, 4})})));
  NavMeshPath path;
  ASSERT_TRUE(nav().CalculatePath({-4, 0, -2}, {4, 0, -2}, path));
  EXPECT_TRUE(path.complete());
  ASSERT_GE(path.corners().size(), 3u);
  bool doorway = false;
  // The path's ends at x -4 and 4 fail the x test, so only a turning point inside the door opening
  // can set the flag.
  for (Vec3 c : path.corners()) doorway |= std::fabs(c.x) < 1 && c.z > navtest::kDoorZ0 && c.z < navtest::kDoorZ1;
  EXPECT_TRUE(doorway);
  EXPECT_GT(path.length(), 8.5f);
  // The house floor ends at x 6.2 and the island starts at x 10, so the path can only be partial.
  ASSERT_TRUE(nav().CalculatePath({3, 0, 0}, {12, 0, 0}, path));
  EXPECT_FALSE(path.complete());
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  Vec3 hit;
  ASSERT_TRUE(nav().SamplePosition({-3, 1.0f, 1}, 1.5f, hit));
  EXPECT_NEAR(hit.y, 0.0f, 0.05f);
  EXPECT_FALSE(nav().SamplePosition({-3, 5.0f, 1}, 1.5f, hit));
}

TEST_F(NavigationTest, SceneSettingsTuneOrSwitchOffTheBuild) {
  LogCapture log;
  // A wide agent radius keeps the mesh farther from the walls.
  navtest::Load(world_, "wide", navtest::TwoRoomsScene(Json::array(), {{"navmesh", {{"agentRadius", 0.8}}}}));
  ASSERT_NE(nav().navMesh(), nullptr);
  Vec3 hit;
  // The query point is 0.1 m from the wall's face, inside the margin, so the answer is the mesh's
  // edge. That edge should lie near 0.1 + 0.8 = 0.9 from x 0, and the check allows 0.1 m less. The
  // absolute value accepts either side of the wall.
  ASSERT_TRUE(nav().navMesh()->FindNearestPoint({-0.2f, 0, -2}, {2, 2, 2}, hit));
  EXPECT_GE(std::fabs(hit.x), navtest::kWallHalf + 0.7f);
  EXPECT_TRUE(log.errors.empty());

  // Switched off: no mesh, and no complaint about it.
  Json off = navtest::TwoRoomsScene(Json::array({navtest::Agent("A", {-3, 0, 0})}), {{"navmesh", {{"enabled", false}}}});
  navtest::Load(world_, "off", off);
  EXPECT_EQ(nav().navMesh(), nullptr);
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();

  // Bad values are named and the defaults used.
  struct Bad {
    Json settings;
    const char* says;
  };
  const Bad bad[] = {
      {{{"navmesh", {{"cellSize", "fine"}}}}, "cellSize"},
      {{{"navmesh", {{"agentRadius", -1}}}}, "agentRadius"},
      {{{"navmesh", {{"radius", 0.4}}}}, "unknown key 'radius'"},
      {{{"navmesh", {{"enabled", "yes"}}}}, "enabled"},
      {{{"navmesh", 3}}, "expected an object"},
  };
  int n = 0;
  for (const Bad& b : bad) {
    // Errors accumulate in the capture, so without clearing, a message from an earlier case could
    // satisfy this one.
    log.Clear();
    navtest::Load(world_, "bad" + std::to_string(n++), navtest::TwoRoomsScene(Json::array(), b.settings));
    EXPECT_TRUE(log.HasError(b.says)) << b.says;
    ASSERT_NE(nav().navMesh(), nullptr) << b.says;
    ASSERT_TRUE(nav().navMesh()->FindNearestPoint({-0.2f, 0, -2}, {2, 2, 2}, hit));
    // The default margin puts the edge near 0.1 + 0.4 = 0.5, accepted from 0.35 to 0.65. The 0.9
    // of the wide setting above would fail, so a leftover radius shows up here.
    EXPECT_NEAR(std::fabs(hit.x), navtest::kWallHalf + 0.4f, 0.15f) << b.says;
  }
}

TEST_F(NavigationTest, RebuildTakesInObjectsMadeAfterLoadAndKeepsAgentsOnTheirWay) {
  navtest::Load(world_, "room", {{"objects", Json::array({Box("Floor", {0, -0.1f, 0}, {12, 0.2f, 8}),
                                                             navtest::Agent("A", {-4, 0, 0})})}});
  NavMeshAgent* agent = world_.Find("A")->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
  // One step gets the agent started on its request before the mesh is replaced under it.
  world_.step(0.02f);
  world_.InstantiateData(Box("Crate", {0, 1.5f, 0}, {1, 3, 4}), "test");
  nav().Rebuild(world_);
  NavMeshPath path;
  ASSERT_TRUE(nav().CalculatePath({-4, 0, 0}, {4, 0, 0}, path));
  EXPECT_GT(path.length(), 8.5f);
  EXPECT_TRUE(agent->isOnNavMesh());
  // Either state is accepted: the agent may still be waiting for a path on the new mesh or already
  // have one. Having neither would mean the rebuild dropped its destination.
  EXPECT_TRUE(agent->pathPending() || agent->hasPath());
  // Runs at most 600 steps, 12 s of game time, and stops early once the agent stands still. The `i
  // > 5` guard keeps a zero velocity in the first steps, before it has set off, from ending the
  // walk.
  for (int i = 0; i < 600 && !(agent->velocity() == Vec3::zero() && i > 5); ++i) world_.step(0.02f);
  EXPECT_LT(Flat(world_.Find("A")->transform().position(), {4, 0, 0}), 0.1f);
}

}  // namespace
}  // namespace dh
