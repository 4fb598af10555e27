/*
 * Walks agents over freshly built navmeshes in fixed steps and checks where they end up and what
 * the crowd reports on the way. Each test gets a mesh and a crowd made on it, adds agents and
 * addresses them by the returned id, with -1 meaning refused. SetDestination only files a request;
 * Update searches and moves, while Stop, ResetPath and Warp must show their effect at once. One
 * fixture has two rooms joined by a doorway plus an island nobody can walk to, the other a house
 * with an upper floor, where searches are longer.
 */
#include "nav/NavCrowd.h"

#include <gtest/gtest.h>

#include <cmath>

#include "nav/NavMesh.h"
#include "nav/NavMeshBuilder.h"
#include "platform/nav/NavTestHouse.h"
#include "platform/nav/NavTestScenes.h"

namespace dh {
namespace {

// Loop bounds below read as seconds times 60: 20 * 60 steps are 20 seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Leaves out height, so small differences between mesh and floor height do not count as distance.
float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavCrowdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    mesh_ = NavMeshBuilder::Build(navtest::TwoRooms(/*withIsland=*/true), {}, &why);
    ASSERT_TRUE(mesh_) << why;
    // A small start and a low limit let a few agents reach both the growth and the refusal.
    crowd_ = std::make_unique<NavCrowd>(*mesh_, /*initialCapacity=*/2, /*maxAgents=*/8);
  }
  // Steps until the agent arrives (or `maxSeconds` pass); returns the distance walked.
  float WalkUntilArrived(int id, float maxSeconds = 20) {
    // With the default limit this is about 20 * 60 = 1200 steps. Running out of time is not a
    // failure here, so callers check arrived() themselves. An agent that has already arrived gives
    // 0.
    float walked = 0;
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame) && !crowd_->arrived(id); ++i) {
      const Vec3 before = crowd_->position(id);
      crowd_->Update(kFrame);
      walked += Flat(before, crowd_->position(id));
    }
    return walked;
  }
  NavAgentParams Human() const {
    NavAgentParams p;
    p.radius = 0.35f;
    p.speed = 3.5f;
    p.acceleration = 8;
    return p;
  }
  // The mesh is declared before the crowd made on it, so the crowd is destroyed first.
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
};

TEST_F(NavCrowdTest, AgentWalksToTheOtherRoomThroughTheDoorwayAndStopsAtItsStoppingDistance) {
  NavAgentParams p = Human();
  p.stoppingDistance = 0.5f;
  const Vec3 from(-4, 0, -2), to(4, 0, -2);
  const int id = crowd_->AddAgent(from, p);
  ASSERT_GE(id, 0);
  ASSERT_TRUE(crowd_->SetDestination(id, to));
  // The request waits for the first Update, after which the loop expects a path.
  EXPECT_TRUE(crowd_->pathPending(id));

  float walked = 0, closestToWall = 1e9f;
  bool passedDoorway = false;
  for (int i = 0; i < 20 * 60 && !crowd_->arrived(id); ++i) {
    const Vec3 before = crowd_->position(id);
    crowd_->Update(kFrame);
    const Vec3 now = crowd_->position(id);
    walked += Flat(before, now);
    closestToWall = std::fmin(closestToWall, navtest::DistanceToDividingWall(now));
    // Looks only within 0.2 of the wall's plane. At 3.5 m/s a step covers about 0.06, so the 0.4
    // wide band cannot be jumped over. The value is written anew on each step in the band, and the
    // last one counts.
    if (std::fabs(now.x) < 0.2f) passedDoorway = now.z > navtest::kDoorZ0 && now.z < navtest::kDoorZ1;
    if (i == 0) {
      EXPECT_TRUE(crowd_->hasPath(id));
    }
  }
  ASSERT_TRUE(crowd_->arrived(id));
  EXPECT_TRUE(passedDoorway);
  // The straight line is 8 long and runs through the wall, so a walk of more than 9 shows the
  // detour.
  EXPECT_GT(walked, Flat(from, to) + 1.0f);
  EXPECT_GE(closestToWall, p.radius - 0.02f) << "the agent's body overlapped the wall";
  const float d = Flat(crowd_->position(id), to);
  // With a stopping distance of 0.5 the agent must rest between 0.3 and 0.56 from the target:
  // neither short of it nor on top of it.
  EXPECT_LE(d, p.stoppingDistance + 0.06f);
  EXPECT_GE(d, p.stoppingDistance - 0.2f);
  EXPECT_FALSE(crowd_->pathPartial(id));
  EXPECT_EQ(crowd_->velocity(id), Vec3::zero());
  // Arrived agents stay put.
  const Vec3 rest = crowd_->position(id);
  for (int i = 0; i < 30; ++i) crowd_->Update(kFrame);
  EXPECT_LT(Flat(rest, crowd_->position(id)), 0.01f);
}

TEST_F(NavCrowdTest, StopHaltsInTheSameStepAndANewDestinationWalksAgain) {
  const int id = crowd_->AddAgent({-5, 0, -3}, Human());
  ASSERT_GE(id, 0);
  ASSERT_TRUE(crowd_->SetDestination(id, {-1, 0, 3}));
  // Half a second is enough to reach full speed: 3.5 / 8 is about 0.44 s.
  for (int i = 0; i < 30; ++i) crowd_->Update(kFrame);
  ASSERT_GT(crowd_->velocity(id).magnitude(), 1.0f);

  crowd_->Stop(id);
  EXPECT_TRUE(crowd_->stopped(id));
  // Read without an Update in between, so Stop itself has to clear the velocity.
  EXPECT_EQ(crowd_->velocity(id), Vec3::zero());
  const Vec3 held = crowd_->position(id);
  for (int i = 0; i < 30; ++i) crowd_->Update(kFrame);
  EXPECT_LT(Flat(held, crowd_->position(id)), 0.001f);

  // The scripts never clear the stop themselves: a new destination does.
  ASSERT_TRUE(crowd_->SetDestination(id, {-1, 0, 3}));
  EXPECT_FALSE(crowd_->stopped(id));
  // From rest at 8 m/s² these 10 steps cover roughly 0.1, twice what the next check asks for.
  for (int i = 0; i < 10; ++i) crowd_->Update(kFrame);
  EXPECT_GT(Flat(held, crowd_->position(id)), 0.05f);
  EXPECT_TRUE(WalkUntilArrived(id) > 0);
  EXPECT_LT(Flat(crowd_->position(id), {-1, 0, 3}), 0.1f);
}

// The granny held by the opening shot: each frame she is stopped, cleared, warped and given
// her own spot, then her real target. Once the hold ends she must walk to it.
TEST_F(NavCrowdTest, AgentHeldByATeleportEachFrameWalksOnOnceReleased) {
  const Vec3 p{-5, 0, -3};
  const Vec3 q{-1, 0, 3};
  const int id = crowd_->AddAgent(p, Human());
  ASSERT_GE(id, 0);
  // All five calls land before a single Update, so the last destination, q, is the one that has to
  // survive the hold. Neither the stop nor the detour to p may stick.
  for (int i = 0; i < 50; ++i) {
    crowd_->Stop(id);
    crowd_->ResetPath(id);
    crowd_->Warp(id, p);
    crowd_->SetDestination(id, p);
    crowd_->SetDestination(id, q);
    crowd_->Update(kFrame);
  }
  // The warp is gone but q is still repeated each frame. If every repeat began the search afresh,
  // the agent might never set off.
  for (int i = 0; i < 50; ++i) {
    crowd_->SetDestination(id, q);
    crowd_->Update(kFrame);
  }
  EXPECT_GT(Flat(p, crowd_->position(id)), 0.5f);
  // Moving away from p is not enough; the agent must also have come closer to q.
  EXPECT_LT(Flat(q, crowd_->position(id)), Flat(q, p) - 0.5f);
}

TEST_F(NavCrowdTest, ResumeAfterStopCarriesOnToTheSameDestination) {
  const int id = crowd_->AddAgent({-5, 0, -3}, Human());
  ASSERT_TRUE(crowd_->SetDestination(id, {-1, 0, 3}));
  for (int i = 0; i < 20; ++i) crowd_->Update(kFrame);
  crowd_->Stop(id);
  crowd_->Update(kFrame);
  // No destination is given again, so Stop must have kept the old one. ResetPath, tested next,
  // drops it.
  crowd_->Resume(id);
  EXPECT_FALSE(crowd_->stopped(id));
  WalkUntilArrived(id);
  EXPECT_TRUE(crowd_->arrived(id));
  EXPECT_LT(Flat(crowd_->position(id), {-1, 0, 3}), 0.1f);
}

TEST_F(NavCrowdTest, ResetPathHaltsAndDropsTheDestination) {
  const int id = crowd_->AddAgent({-5, 0, -3}, Human());
  ASSERT_TRUE(crowd_->SetDestination(id, {-1, 0, 3}));
  for (int i = 0; i < 30; ++i) crowd_->Update(kFrame);
  crowd_->ResetPath(id);
  EXPECT_FALSE(crowd_->hasPath(id));
  EXPECT_FALSE(crowd_->hasDestination(id));
  EXPECT_EQ(crowd_->velocity(id), Vec3::zero());
  // Without a path the remaining distance is 0, so it cannot by itself tell an arrived agent from
  // one with nowhere to go.
  EXPECT_EQ(crowd_->remainingDistance(id), 0.0f);
  const Vec3 held = crowd_->position(id);
  for (int i = 0; i < 30; ++i) crowd_->Update(kFrame);
  EXPECT_LT(Flat(held, crowd_->position(id)), 0.001f);
}

TEST_F(NavCrowdTest, WarpPutsTheAgentAtThePointAtOnceWithNoPath) {
  const int id = crowd_->AddAgent({-5, 0, -3}, Human());
  ASSERT_TRUE(crowd_->SetDestination(id, {-1, 0, 3}));
  for (int i = 0; i < 30; ++i) crowd_->Update(kFrame);

  // The point is 0.6 above the floor: x and z are kept and the height comes from the mesh.
  ASSERT_TRUE(crowd_->Warp(id, {4, 0.6f, 2}));
  EXPECT_LT(Flat(crowd_->position(id), {4, 0, 2}), 0.001f);
  EXPECT_NEAR(crowd_->position(id).y, 0.0f, 0.02f);
  EXPECT_EQ(crowd_->velocity(id), Vec3::zero());
  EXPECT_FALSE(crowd_->hasPath(id));
  // The destination from before the warp must not draw the agent back.
  for (int i = 0; i < 10; ++i) crowd_->Update(kFrame);
  EXPECT_LT(Flat(crowd_->position(id), {4, 0, 2}), 0.001f);
  // Off the mesh: nothing changes.
  EXPECT_FALSE(crowd_->Warp(id, {40, 0, 0}));
  EXPECT_LT(Flat(crowd_->position(id), {4, 0, 2}), 0.001f);
}

TEST_F(NavCrowdTest, SpeedChangeTakesEffectOnTheNextStep) {
  NavAgentParams p = Human();
  p.speed = 1.0f;
  p.acceleration = 1000;  // reaches any speed within one step
  const int id = crowd_->AddAgent({-5.5f, 0, -3.5f}, p);
  ASSERT_TRUE(crowd_->SetDestination(id, {-0.5f, 0, 1}));
  for (int i = 0; i < 20; ++i) crowd_->Update(kFrame);
  Vec3 a = crowd_->position(id);
  crowd_->Update(kFrame);
  // Speed is measured from the distance covered, not from what velocity() says. At 1 m/s a step is
  // about 0.017 long, at 3 m/s 0.05.
  EXPECT_NEAR(Flat(a, crowd_->position(id)) / kFrame, 1.0f, 0.05f);

  p.speed = 3.0f;
  // Changes the parameters of a walking agent; the destination is not set again and must be kept.
  crowd_->SetParams(id, p);
  a = crowd_->position(id);
  crowd_->Update(kFrame);
  EXPECT_NEAR(Flat(a, crowd_->position(id)) / kFrame, 3.0f, 0.15f);
  EXPECT_NEAR(crowd_->velocity(id).magnitude(), 3.0f, 0.15f);
}

TEST_F(NavCrowdTest, DestinationInsideAWallLeadsToTheNearestReachableFloor) {
  const int id = crowd_->AddAgent({-4, 0, -2}, Human());
  ASSERT_TRUE(crowd_->SetDestination(id, {0, 1, -2}));  // the middle of the dividing wall
  WalkUntilArrived(id);
  ASSERT_TRUE(crowd_->arrived(id));
  const Vec3 at = crowd_->position(id);
  // The wall's middle is about as near to room B, but the agent must end on the side it can reach
  // directly.
  EXPECT_LT(at.x, 0) << "stayed in room A";
  EXPECT_NEAR(at.z, -2, 0.2f);
  EXPECT_LT(navtest::DistanceToDividingWall(at), 0.7f);
}

TEST_F(NavCrowdTest, DestinationOnAnIslandLeadsToTheEdgeNearestIt) {
  const int id = crowd_->AddAgent({3, 0, 0}, Human());
  ASSERT_TRUE(crowd_->SetDestination(id, {12, 0, 0}));
  WalkUntilArrived(id);
  ASSERT_TRUE(crowd_->arrived(id));
  EXPECT_TRUE(crowd_->pathPartial(id));
  // The walkable floor ends 0.4 inside the room's edge at 6, so the agent should halt near x =
  // 5.6.
  EXPECT_NEAR(crowd_->position(id).x, 6.0f - 0.4f, 0.3f);
  // The destination still reports the point on the island, not the edge where the path ends.
  EXPECT_NEAR(crowd_->destination(id).x, 12, 0.5f);
}

TEST_F(NavCrowdTest, AgentAboveTheFloorIsSnappedOntoIt) {
  // A height of 1.2 is still near enough to be placed on the floor; a later test has a start 5
  // above it refused.
  const int id = crowd_->AddAgent({-3, 1.2f, 1}, Human());
  ASSERT_GE(id, 0);
  EXPECT_NEAR(crowd_->position(id).y, 0.0f, 0.02f);
  EXPECT_LT(Flat(crowd_->position(id), {-3, 0, 1}), 0.001f);
  ASSERT_TRUE(crowd_->SetDestination(id, {-3, 0, -2}));
  WalkUntilArrived(id);
  EXPECT_TRUE(crowd_->arrived(id));
}

TEST_F(NavCrowdTest, GrowingTheCrowdKeepsAgentsOnTheirWay) {
  const int walker = crowd_->AddAgent({-4, 0, -2}, Human());
  ASSERT_TRUE(crowd_->SetDestination(walker, {4, 0, -2}));
  // One second in, the walker is under way, so growing the crowd has a path and a speed to
  // preserve.
  for (int i = 0; i < 60; ++i) crowd_->Update(kFrame);
  const Vec3 before = crowd_->position(walker);
  const Vec3 speed = crowd_->velocity(walker);
  ASSERT_EQ(crowd_->capacity(), 2);
  // Together with the walker that makes five agents, more than the first capacity of 2. They stand
  // 0.9 apart, wider than two radii (0.7), so they do not overlap.
  for (int i = 0; i < 4; ++i) ASSERT_GE(crowd_->AddAgent({-5.0f, 0, 0.5f + i * 0.9f}, Human()), 0);
  EXPECT_EQ(crowd_->capacity(), 8);
  // Compared exactly, since no Update ran in between: growth must carry the state over unchanged.
  EXPECT_EQ(crowd_->position(walker), before);
  EXPECT_EQ(crowd_->velocity(walker), speed);
  WalkUntilArrived(walker);
  EXPECT_TRUE(crowd_->arrived(walker));
  EXPECT_LT(Flat(crowd_->position(walker), {4, 0, -2}), 0.1f);
}

TEST_F(NavCrowdTest, AgentsFarFromTheMeshOrBeyondTheMaximumAreRefused) {
  EXPECT_EQ(crowd_->AddAgent({30, 0, 30}, Human()), -1);
  EXPECT_EQ(crowd_->AddAgent({-3, 5, 0}, Human()), -1);
  int ids[8];
  for (int i = 0; i < 8; ++i) {
    ids[i] = crowd_->AddAgent({-5.0f + i * 0.6f, 0, -3}, Human());
    ASSERT_GE(ids[i], 0) << i;
  }
  EXPECT_EQ(crowd_->agentCount(), 8);
  // The spot itself is fine; only the limit of 8 stands in the way, as the reuse after RemoveAgent
  // shows.
  EXPECT_EQ(crowd_->AddAgent({-3, 0, 0}, Human()), -1);
  crowd_->RemoveAgent(ids[3]);
  // The freed id is handed out again, so an id kept after removal may come to mean another agent.
  EXPECT_EQ(crowd_->AddAgent({-3, 0, 0}, Human()), ids[3]);
  // A removed id answers nothing.
  crowd_->RemoveAgent(ids[5]);
  EXPECT_FALSE(crowd_->SetDestination(ids[5], {-3, 0, 0}));
  EXPECT_FALSE(crowd_->hasPath(ids[5]));
}

}  // namespace
}  // namespace dh

namespace dh {
namespace {

// Two agents meeting head-on in a doorway too narrow for both: one gives way and both get
// through (without that they push against each other for ever).
TEST_F(NavCrowdTest, AgentsMeetingInADoorwayBothGetThrough) {
  NavAgentParams p = Human();
  // Both start at the doorway's depth and each is sent to the other's start, so they meet in the
  // opening.
  const Vec3 a0(-3, 0, 2.1f), b0(3, 0, 2.1f);
  const int a = crowd_->AddAgent(a0, p), b = crowd_->AddAgent(b0, p);
  ASSERT_TRUE(crowd_->SetDestination(a, b0));
  ASSERT_TRUE(crowd_->SetDestination(b, a0));
  // Goes on until both have arrived or 30 seconds pass; an agent that gets there first is still
  // stepped along with the other.
  for (int i = 0; i < 30 * 60 && !(crowd_->arrived(a) && crowd_->arrived(b)); ++i) crowd_->Update(kFrame);
  EXPECT_TRUE(crowd_->arrived(a));
  EXPECT_TRUE(crowd_->arrived(b));
  EXPECT_LT(Flat(crowd_->position(a), b0), 0.1f);
  EXPECT_LT(Flat(crowd_->position(b), a0), 0.1f);
}

}  // namespace
}  // namespace dh

namespace dh {
namespace {

// Scripts hand their agent its destination every frame. The same destination must not restart
// the search each time (on a mesh of a house's size the crowd's first, partial guess then
// leads into a dead end for ever), and a destination creeping along must still be reached.
class NavCrowdRepeatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    mesh_ = NavMeshBuilder::Build(navtest::house::House(), {}, &why);
    ASSERT_TRUE(mesh_) << why;
    crowd_ = std::make_unique<NavCrowd>(*mesh_);
    params_.radius = 0.35f;
    // The agent is added here, so each test starts with it standing at kStart with no destination.
    id_ = crowd_->AddAgent(kStart, params_);
    ASSERT_GE(id_, 0);
  }
  // From a ground-floor corner to the far corner upstairs.
  static constexpr Vec3 kStart{1, 0, 1};
  // Kept 0.8 inside the outer walls so that the point lies on walkable floor and can be reached
  // closely.
  static constexpr Vec3 kEnd{navtest::house::kW - 0.8f, navtest::house::kStorey, navtest::house::kD - 0.8f};
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  NavAgentParams params_;
  int id_ = -1;
};

TEST_F(NavCrowdRepeatTest, SameDestinationEveryFrameIsReached) {
  int frames = 0;
  // `frames` outlives the loop because it is compared with the reference run below. The limit is
  // 60 seconds.
  for (; frames < 60 * 60 && !crowd_->arrived(id_); ++frames) {
    ASSERT_TRUE(crowd_->SetDestination(id_, kEnd));
    crowd_->Update(kFrame);
  }
  ASSERT_TRUE(crowd_->arrived(id_));
  // Measured in three dimensions, so standing on the floor right below the target does not pass.
  EXPECT_LT(Vec3::Distance(crowd_->position(id_), kEnd), 0.1f);
  // No slower than an agent given the destination once.
  NavCrowd reference(*mesh_);
  const int other = reference.AddAgent(kStart, params_);
  ASSERT_TRUE(reference.SetDestination(other, kEnd));
  int once = 0;
  for (; once < 60 * 60 && !reference.arrived(other); ++once) reference.Update(kFrame);
  ASSERT_TRUE(reference.arrived(other));
  // Allows half a second more than the single request took.
  EXPECT_LT(frames, once + 30);
  // Once there, the same destination again keeps it there, arrived.
  for (int i = 0; i < 30; ++i) {
    crowd_->SetDestination(id_, kEnd);
    crowd_->Update(kFrame);
  }
  EXPECT_TRUE(crowd_->arrived(id_));
  EXPECT_FALSE(crowd_->pathPending(id_));
}

TEST_F(NavCrowdRepeatTest, DestinationCreepingAlongEveryFrameIsFollowed) {
  // The target walks along the upstairs back wall at 1 m/s while the agent comes after it.
  Vec3 target = kEnd;
  for (int i = 0; i < 60 * 60; ++i) {
    // The target covers 5.2, from kW - 0.8 to kW - 6, in 5.2 seconds and then stands still, held
    // there by fmax.
    target.x = std::fmax(navtest::house::kW - 6.0f, kEnd.x - i * kFrame * 1.0f);
    ASSERT_TRUE(crowd_->SetDestination(id_, target));
    crowd_->Update(kFrame);
    // Catching up with the target while it still moves does not end the loop; the agent must
    // arrive after it has stopped.
    if (crowd_->arrived(id_) && target.x <= navtest::house::kW - 6.0f) break;
  }
  EXPECT_TRUE(crowd_->arrived(id_));
  EXPECT_LT(Vec3::Distance(crowd_->position(id_), target), 0.1f);
}

}  // namespace
}  // namespace dh

namespace dh {
namespace {

// A destination moved from upstairs to the point right below it is a new search, not a
// nudge of the path's end along the upper floor.
TEST_F(NavCrowdRepeatTest, DestinationMovedToTheFloorBelowIsReachedThere) {
  using navtest::house::kStorey;
  // Same x and z, one storey apart: a check that ignored height would take this for no move at
  // all.
  const Vec3 up(5, kStorey, 11), down(5, 0, 11);
  ASSERT_TRUE(crowd_->SetDestination(id_, up));
  // Three seconds: long enough to have a path, too short to reach the stairs' upper end. The
  // asserts below make sure of this, since the test means nothing once the agent is upstairs.
  for (int i = 0; i < 3 * 60; ++i) crowd_->Update(kFrame);
  ASSERT_FALSE(crowd_->arrived(id_));
  ASSERT_TRUE(crowd_->hasPath(id_));
  ASSERT_LT(crowd_->position(id_).y, 0.5f) << "still on the ground floor, on its way to the stairs";
  ASSERT_TRUE(crowd_->SetDestination(id_, down));
  // Tracks the greatest height after the change, because the end position alone would not show a
  // trip up the stairs and back.
  float highest = 0;
  for (int i = 0; i < 60 * 60 && !crowd_->arrived(id_); ++i) {
    crowd_->Update(kFrame);
    highest = std::fmax(highest, crowd_->position(id_).y);
  }
  EXPECT_TRUE(crowd_->arrived(id_));
  EXPECT_LT(Vec3::Distance(crowd_->position(id_), down), 0.1f);
  EXPECT_LT(highest, 0.5f) << "went up the stairs first";
}

}  // namespace
}  // namespace dh
