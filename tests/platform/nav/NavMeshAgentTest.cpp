// NavMeshAgent in a running World: scene load builds the mesh, the agent moves its object after
// Update by the frame time, and the operations the enemies rely on.
#include "nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/Log.h"
#include "nav/Navigation.h"
#include "platform/nav/NavTestScenes.h"
#include "platform/nav/NavWorldFixture.h"

namespace dh {
namespace {

using navtest::Agent;
using navtest::Json;
using navtest::TwoRoomsScene;

// Steps a whole World frame by frame and judges the agent by where its object ends up and by what
// its query methods report. LoadTwoRooms loads the house with one object named Walker and caches
// pointers to it and its components; a test then gives a destination, steps, and compares
// positions in the ground plane. Callbacks set on script_ run inside a step, before the agent
// moves, so orders given there must show in that same frame. Tests that need another scene load it
// themselves and leave some or all of the cached pointers null.
constexpr float kFrame = 1.0f / 60.0f;

// Leaves out y on purpose: a base offset or a position set a little above the floor must not count
// as distance. Tests that care about height check y on its own.
float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavMeshAgentTest : public ::testing::Test {
 protected:
  NavMeshAgentTest() : world_(WorldConfig{"", true, 1}) { navtest::SetUpWorld(world_); }

  // Takes extra by value because the walker is appended to it. The ASSERT macros need a void
  // function, so the results are handed over through the fixture's fields.
  void LoadTwoRooms(Vec3 start, Json fields = Json::object(), Json extra = Json::array()) {
    extra.push_back(Agent("Walker", start, fields));
    navtest::Load(world_, "house", TwoRoomsScene(extra));
    walker_ = world_.Find("Walker");
    ASSERT_NE(walker_, nullptr);
    agent_ = walker_->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent_, nullptr);
    script_ = walker_->GetComponent<navtest::NavTestScript>();
  }
  Vec3 pos() const { return walker_->transform().position(); }
  // Frames until the agent has no more way to go (or maxSeconds).
  void WalkUntilThere(float maxSeconds = 20) {
    // The default 20 s is about 1200 frames. Running out of time is no failure here, so callers
    // check the final position themselves.
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
      world_.step(kFrame);
      // Zero velocity alone would also match an agent that has not set off yet, and
      // remainingDistance is 0 without a path, so the path tests must hold as well. The 0.1 m is
      // slack on top of the stopping distance.
      if (agent_->hasPath() && !agent_->pathPending() && agent_->velocity() == Vec3::zero() &&
          agent_->remainingDistance() <= agent_->stoppingDistance + 0.1f)
        return;
    }
  }

  World world_;
  // Borrowed from the scene in world_ and not owned here; they are good only as long as the object
  // lives.
  GameObject* walker_ = nullptr;
  NavMeshAgent* agent_ = nullptr;
  navtest::NavTestScript* script_ = nullptr;
};

TEST_F(NavMeshAgentTest, WalksToTheOtherRoomThroughTheDoorwayAndStopsWithinItsStoppingDistance) {
  LoadTwoRooms({-4, 0, -2}, {{"radius", 0.35}, {"stoppingDistance", 0.5}, {"speed", 3.5}});
  ASSERT_TRUE(agent_->isOnNavMesh());
  ASSERT_NE(world_.Get<Navigation>()->navMesh(), nullptr);
  // The straight line is 8 m long and runs into the dividing wall, so a walk of more than 9 m
  // further down shows a detour.
  const Vec3 from = pos(), to(4, 0, -2);
  ASSERT_TRUE(agent_->SetDestination(to));
  EXPECT_TRUE(agent_->pathPending());

  float walked = 0, closestToWall = 1e9f, fastest = 0;
  bool throughDoorway = false;
  for (int i = 0; i < 20 * 60; ++i) {
    const Vec3 before = pos();
    world_.step(kFrame);
    const Vec3 now = pos();
    walked += Flat(before, now);
    fastest = std::fmax(fastest, Flat(before, now) / kFrame);
    closestToWall = std::fmin(closestToWall, navtest::DistanceToDividingWall(now));
    // At 3.5 m/s a frame covers about 0.06 m, so the agent cannot jump over this 0.4 m wide band
    // around the wall's plane between two checks.
    if (std::fabs(now.x) < 0.2f && now.z > navtest::kDoorZ0 && now.z < navtest::kDoorZ1) throughDoorway = true;
    // The first frames are exempt because the agent may still stand still there, and the loop
    // would end before the walk began.
    if (i > 10 && agent_->velocity() == Vec3::zero()) break;
  }
  EXPECT_TRUE(throughDoorway);
  EXPECT_GT(walked, Flat(from, to) + 1.0f) << "went around the wall, not through it";
  EXPECT_GE(closestToWall, 0.35f - 0.02f) << "the agent's body overlapped the wall";
  EXPECT_LE(fastest, 3.5f + 0.05f);
  EXPECT_LE(Flat(pos(), to), 0.5f + 0.06f);
  EXPECT_NEAR(pos().y, 0.0f, 0.05f);
  // The agent halts short of the target, so the remaining distance is the gap that is left and not
  // zero.
  EXPECT_NEAR(agent_->remainingDistance(), Flat(pos(), to), 0.06f);
  EXPECT_FALSE(agent_->pathPending());
  EXPECT_TRUE(agent_->hasPath());
}

TEST_F(NavMeshAgentTest, MovesByTheFrameTimeEvenInFramesWithoutAFixedStep) {
  LoadTwoRooms({-5, 0, -3}, {{"speed", 2.0}, {"acceleration", 1000}});
  ASSERT_TRUE(agent_->SetDestination({-1, 0, -3}));
  // Brings the agent to full speed first: an acceleration of 1000 allows about 16.7 m/s of change
  // per frame, far above the 2 m/s wanted. The frames measured afterwards add only 0.24 m, so it
  // is still well short of its target and has no reason to brake.
  for (int i = 0; i < 10; ++i) world_.step(kFrame);
  // Short frames (no fixed step falls in them) and a long one: each moves speed x frame time.
  for (float dt : {0.005f, 0.005f, 0.1f, 0.01f}) {
    const Vec3 before = pos();
    world_.step(dt);
    // The tolerance grows with the frame: the 0.1 s frame must move 0.2 m within 4 mm, a 0.005 s
    // frame 0.01 m within about 2 mm.
    EXPECT_NEAR(Flat(before, pos()), 2.0f * dt, 0.002f + 0.02f * dt) << dt;
  }
}

TEST_F(NavMeshAgentTest, TurnsTowardsItsMotionNoFasterThanItsAngularSpeed) {
  // Facing -z, sent along +x: a quarter turn at 90 degrees per second.
  Json walker = Agent("Walker", {-5, 0, -3}, {{"angularSpeed", 90}, {"speed", 1.0}, {"acceleration", 100}});
  // The rotation belongs to the object and not to the agent component, whose fields are what
  // LoadTwoRooms passes on, so this test loads its scene itself.
  walker["rotation"] = {0, 180, 0};
  navtest::Load(world_, "house", TwoRoomsScene(Json::array({walker})));
  walker_ = world_.Find("Walker");
  agent_ = walker_->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent_->SetDestination({-1, 0, -3}));
  world_.step(kFrame);
  float yaw = walker_->transform().eulerAngles().y;
  for (int i = 0; i < 30; ++i) {
    world_.step(0.02f);
    const float now = walker_->transform().eulerAngles().y;
    // One step may turn 90 * 0.02 = 1.8 degrees. DeltaAngle keeps a wrap from 360 to 0 from
    // looking like a huge turn.
    EXPECT_LE(std::fabs(Mathf::DeltaAngle(yaw, now)), 90 * 0.02f + 0.01f) << i;
    yaw = now;
  }
  // The 0.6 s above allow 54 degrees at most; 1.2 s more are enough to finish the quarter turn
  // while the agent is still under way on its 4 m.
  for (int i = 0; i < 60; ++i) world_.step(0.02f);
  EXPECT_NEAR(Mathf::DeltaAngle(walker_->transform().eulerAngles().y, 90), 0.0f, 1.0f);
  EXPECT_GT(Vec3::Dot(walker_->transform().forward(), Vec3::right()), 0.999f);

  // Without updateRotation the heading is left to the scripts.
  agent_->updateRotation = false;
  walker_->transform().SetEulerAngles({0, 0, 0});
  ASSERT_TRUE(agent_->SetDestination({-5, 0, -3}));
  for (int i = 0; i < 30; ++i) world_.step(0.02f);
  EXPECT_NEAR(walker_->transform().eulerAngles().y, 0.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, StoppingInUpdateHaltsInThatFrameAndTheNextDestinationWalksAgain) {
  LoadTwoRooms({-5, 0, -3});
  ASSERT_TRUE(agent_->SetDestination({-1, 0, 3}));
  for (int i = 0; i < 30; ++i) world_.step(kFrame);
  ASSERT_GT(agent_->velocity().magnitude(), 1.0f);

  // Runs during the next step, ahead of the agent's move. The exact comparison of positions below
  // therefore rules out even a short braking distance.
  script_->onUpdate = [&] { agent_->SetStopped(true); };
  const Vec3 before = pos();
  world_.step(kFrame);
  EXPECT_EQ(pos(), before) << "moved in the frame it was stopped";
  EXPECT_TRUE(agent_->isStopped());
  EXPECT_EQ(agent_->velocity(), Vec3::zero());
  script_->onUpdate = nullptr;
  for (int i = 0; i < 20; ++i) world_.step(kFrame);
  EXPECT_EQ(pos(), before);

  // The enemies never clear the stop themselves: their next destination does.
  ASSERT_TRUE(agent_->SetDestination({-1, 0, 3}));
  EXPECT_FALSE(agent_->isStopped());
  for (int i = 0; i < 10; ++i) world_.step(kFrame);
  EXPECT_GT(Flat(before, pos()), 0.1f);
  WalkUntilThere();
  EXPECT_LT(Flat(pos(), {-1, 0, 3}), 0.1f);
}

TEST_F(NavMeshAgentTest, TeleportAndHoldThenTheNextDestinationWalksAgain) {
  LoadTwoRooms({-5, 0, -3});
  ASSERT_TRUE(agent_->SetDestination({4, 0, 3}));
  for (int i = 0; i < 30; ++i) world_.step(kFrame);
  // What an enemy does to put itself somewhere and hold: stop, drop the path, warp, aim at
  // the point itself, and set its own position (a little above the floor, as scripts do).
  auto teleport = [&](Vec3 p) {
    agent_->SetStopped(true);
    agent_->ResetPath();
    agent_->Warp(p);
    // Has to follow ResetPath and Warp, since both drop the path. A new destination also lifts the
    // stop, so from here the agent is held by a target at its own feet.
    agent_->SetDestination(p);
    // Comes last because Warp puts the object at mesh height, which would lose the small lift in
    // p.
    walker_->transform().SetPosition(p);
  };
  const Vec3 spot(-2, 0.05f, 1);
  teleport(spot);
  EXPECT_LT(Flat(pos(), spot), 0.001f);
  for (int i = 0; i < 30; ++i) {
    world_.step(kFrame);
    EXPECT_LT(Flat(pos(), spot), 0.01f) << i;
  }
  // Held every frame (a stunned enemy calls it with its own position each Update).
  script_->onUpdate = [&] { teleport(pos()); };
  // Each call starts from the position the last one left, so small errors would add up; the limit
  // of 1 cm applies to the sum over 30 frames.
  for (int i = 0; i < 30; ++i) world_.step(kFrame);
  EXPECT_LT(Flat(pos(), spot), 0.01f);
  script_->onUpdate = nullptr;

  const Vec3 target(3, 0, -2);
  ASSERT_TRUE(agent_->SetDestination(target));
  WalkUntilThere();
  EXPECT_LT(Flat(pos(), target), 0.1f);
}

TEST_F(NavMeshAgentTest, WarpPutsTheObjectThereAtOnceAndClearsThePath) {
  LoadTwoRooms({-5, 0, -3});
  ASSERT_TRUE(agent_->SetDestination({-1, 0, 3}));
  for (int i = 0; i < 30; ++i) world_.step(kFrame);
  // The point is 0.6 m above the floor: Warp keeps x and z and takes the height from the mesh.
  ASSERT_TRUE(agent_->Warp({4, 0.6f, 2}));
  EXPECT_LT(Flat(pos(), {4, 0, 2}), 0.001f);
  EXPECT_NEAR(pos().y, 0.0f, 0.05f);
  EXPECT_FALSE(agent_->hasPath());
  EXPECT_EQ(agent_->velocity(), Vec3::zero());
  for (int i = 0; i < 20; ++i) world_.step(kFrame);
  EXPECT_LT(Flat(pos(), {4, 0, 2}), 0.001f);
  // Nowhere near the mesh: refused, nothing moves.
  EXPECT_FALSE(agent_->Warp({40, 0, 0}));
  EXPECT_LT(Flat(pos(), {4, 0, 2}), 0.001f);
}

TEST_F(NavMeshAgentTest, ResetPathHaltsAndDropsTheDestination) {
  LoadTwoRooms({-5, 0, -3});
  ASSERT_TRUE(agent_->SetDestination({-1, 0, 3}));
  for (int i = 0; i < 30; ++i) world_.step(kFrame);
  script_->onUpdate = [&] { agent_->ResetPath(); };
  const Vec3 before = pos();
  world_.step(kFrame);
  script_->onUpdate = nullptr;
  EXPECT_EQ(pos(), before);
  EXPECT_FALSE(agent_->hasPath());
  // Without a path the distance reads 0, the same as on arrival, so callers have to ask hasPath as
  // well.
  EXPECT_EQ(agent_->remainingDistance(), 0.0f);
  for (int i = 0; i < 20; ++i) world_.step(kFrame);
  EXPECT_EQ(pos(), before);
}

TEST_F(NavMeshAgentTest, SpeedSetInUpdateIsTheSpeedOfThatFramesMove) {
  LoadTwoRooms({-5.5f, 0, -3.5f}, {{"speed", 1.0}, {"acceleration", 1000}});
  // A diagonal of about 8.6 m, of which the test walks less than half a metre, so neither a corner
  // nor the arrival disturbs the measured speeds.
  ASSERT_TRUE(agent_->SetDestination({-0.5f, 0, 3.5f}));
  for (int i = 0; i < 20; ++i) world_.step(kFrame);
  Vec3 before = pos();
  world_.step(kFrame);
  EXPECT_NEAR(Flat(before, pos()) / kFrame, 1.0f, 0.05f);
  script_->onUpdate = [&] { agent_->speed = 3.0f; };
  before = pos();
  world_.step(kFrame);
  EXPECT_NEAR(Flat(before, pos()) / kFrame, 3.0f, 0.15f);
  EXPECT_NEAR(agent_->velocity().magnitude(), 3.0f, 0.15f);
}

TEST_F(NavMeshAgentTest, DestinationInsideAWallLeadsToTheNearestReachableFloor) {
  LoadTwoRooms({-4, 0, -2});
  ASSERT_TRUE(agent_->SetDestination({0, 1, -2}));  // inside the dividing wall
  WalkUntilThere();
  EXPECT_LT(pos().x, 0) << "stayed in its own room";
  // The agent ends beside the point it was sent to and has not slid along the wall towards the
  // doorway.
  EXPECT_NEAR(pos().z, -2, 0.2f);
  EXPECT_LT(navtest::DistanceToDividingWall(pos()), 0.7f);
  EXPECT_EQ(agent_->velocity(), Vec3::zero());
}

TEST_F(NavMeshAgentTest, AgentPlacedAboveTheFloorIsSnappedOntoTheMesh) {
  LoadTwoRooms({-3, 1.2f, 1});
  // Checked before the test steps a frame: the agent must already be on the mesh when loading is
  // done.
  EXPECT_TRUE(agent_->isOnNavMesh());
  EXPECT_NEAR(pos().y, 0.0f, 0.05f);
  EXPECT_LT(Flat(pos(), {-3, 0, 1}), 0.001f);
  ASSERT_TRUE(agent_->SetDestination({-3, 0, -2}));
  WalkUntilThere();
  EXPECT_LT(Flat(pos(), {-3, 0, -2}), 0.1f);
}

TEST_F(NavMeshAgentTest, BaseOffsetKeepsTheObjectsOriginAboveTheFeet) {
  LoadTwoRooms({-3, 0.9f, 1}, {{"baseOffset", 0.9}});
  EXPECT_NEAR(pos().y, 0.9f, 0.05f);
  ASSERT_TRUE(agent_->SetDestination({-3, 0, -2}));
  WalkUntilThere();
  EXPECT_NEAR(pos().y, 0.9f, 0.05f);
  EXPECT_LT(Flat(pos(), {-3, 0, -2}), 0.1f);
}

TEST_F(NavMeshAgentTest, ObjectMovedByAScriptIsFollowedAndKeepsItsDestination) {
  LoadTwoRooms({-5, 0, -3});
  ASSERT_TRUE(agent_->SetDestination({4, 0, -2}));
  for (int i = 0; i < 20; ++i) world_.step(kFrame);
  walker_->transform().SetPosition({3, 0, 3});  // already in the other room
  world_.step(kFrame);
  // The step may already include a move towards the old destination, hence 0.1 m and not an exact
  // match.
  EXPECT_LT(Flat(pos(), {3, 0, 3}), 0.1f);
  float walked = 0;
  for (int i = 0; i < 10 * 60 && agent_->velocity() != Vec3::zero(); ++i) {
    const Vec3 before = pos();
    world_.step(kFrame);
    walked += Flat(before, pos());
  }
  EXPECT_LT(Flat(pos(), {4, 0, -2}), 0.1f);
  // The direct way is about 5.1 m, so the limit is 5.4 m. An agent still following its old path
  // from the first room would exceed it.
  EXPECT_LT(walked, Flat({3, 0, 3}, {4, 0, -2}) + 0.3f) << "walked back through the doorway";
}

TEST_F(NavMeshAgentTest, DisabledOrDestroyedAgentsLeaveTheCrowd) {
  LoadTwoRooms({-5, 0, -3});
  Navigation* nav = world_.Get<Navigation>();
  ASSERT_EQ(nav->agentCount(), 1);
  ASSERT_TRUE(agent_->SetDestination({-1, 0, 3}));
  // Gets the agent going, so that disabling it has a move to cut short.
  world_.step(kFrame);
  agent_->SetEnabled(false);
  EXPECT_EQ(nav->agentCount(), 0);
  const Vec3 held = pos();
  for (int i = 0; i < 10; ++i) world_.step(kFrame);
  EXPECT_EQ(pos(), held);
  EXPECT_FALSE(agent_->SetDestination({-1, 0, 3}));
  // Enabled again: back on the mesh where its object stands, with no destination.
  agent_->SetEnabled(true);
  EXPECT_EQ(nav->agentCount(), 1);
  EXPECT_TRUE(agent_->isOnNavMesh());
  EXPECT_FALSE(agent_->hasPath());
  ASSERT_TRUE(agent_->SetDestination({-1, 0, 3}));
  world_.Destroy(walker_);
  world_.step(kFrame);
  // Checked after a step, which is when the destruction must have reached the crowd. walker_ and
  // agent_ are not touched from here on.
  EXPECT_EQ(nav->agentCount(), 0);
  world_.step(kFrame);
}

TEST_F(NavMeshAgentTest, SceneWithoutWalkableGeometryLogsOnceAndItsAgentsStayPut) {
  LogCapture log;
  // The pillar's top is too narrow to stand on, so nothing here is walkable. Two agents are placed
  // to show that the message comes once per scene and not once per agent.
  const Json scene = {{"objects",
                       Json::array({navtest::Box("Pillar", {0, 1.5f, 0}, {0.2f, 3, 0.2f}),
                                    Agent("A", {1, 0, 1}), Agent("B", {-1, 0, -1})})}};
  navtest::Load(world_, "void", scene);
  int lines = 0;
  for (const std::string& e : log.errors) lines += e.find("no navmesh") != std::string::npos;
  EXPECT_EQ(lines, 1) << (log.errors.empty() ? "" : log.errors.front());
  EXPECT_TRUE(log.HasError("'void'"));
  NavMeshAgent* a = world_.Find("A")->GetComponent<NavMeshAgent>();
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->SetDestination({2, 0, 2}));
  EXPECT_FALSE(a->Warp({2, 0, 2}));
  for (int i = 0; i < 10; ++i) world_.step(kFrame);
  EXPECT_EQ(world_.Find("A")->transform().position(), Vec3(1, 0, 1));
  EXPECT_EQ(lines, 1);
  NavMeshPath path;
  EXPECT_FALSE(world_.Get<Navigation>()->CalculatePath({1, 0, 1}, {2, 0, 2}, path));
}

TEST_F(NavMeshAgentTest, AgentFarFromTheMeshLogsOnceAndCanBeWarpedOn) {
  LogCapture log;
  LoadTwoRooms({30, 0, 30});
  EXPECT_FALSE(agent_->isOnNavMesh());
  EXPECT_TRUE(log.HasError("Walker"));
  // Taken after loading, so the comparison below shows that neither the refused destination nor
  // the frames spent off the mesh add a line.
  const size_t lines = log.errors.size();
  EXPECT_FALSE(agent_->SetDestination({-3, 0, 0}));
  for (int i = 0; i < 5; ++i) world_.step(kFrame);
  EXPECT_EQ(log.errors.size(), lines);
  EXPECT_EQ(pos(), Vec3(30, 0, 30));
  ASSERT_TRUE(agent_->Warp({-3, 0, 0}));
  EXPECT_TRUE(agent_->isOnNavMesh());
  ASSERT_TRUE(agent_->SetDestination({-3, 0, -2}));
  WalkUntilThere();
  EXPECT_LT(Flat(pos(), {-3, 0, -2}), 0.1f);
}

TEST_F(NavMeshAgentTest, AgentKeptAcrossASceneChangeWalksOnTheNewMesh) {
  LoadTwoRooms({-5, 0, -3});
  // Keeps the object, and with it the cached pointers, through the scene change.
  world_.DontDestroyOnLoad(walker_);
  // The second scene: one open floor, shifted.
  const Json open = {{"objects", Json::array({navtest::Box("Field", {20, -0.1f, 0}, {10, 0.2f, 10})})}};
  // The field spans x from 15 to 25, about 20 m from where the walker stands.
  world_.scenes().AddScene("field", open);
  world_.scenes().LoadScene("field");
  world_.step(kFrame);
  EXPECT_FALSE(agent_->isOnNavMesh()) << "nowhere near the new floor";
  ASSERT_TRUE(agent_->Warp({18, 0, 0}));
  ASSERT_TRUE(agent_->SetDestination({22, 0, 3}));
  WalkUntilThere();
  EXPECT_LT(Flat(pos(), {22, 0, 3}), 0.1f);
}

}  // namespace
}  // namespace dh
