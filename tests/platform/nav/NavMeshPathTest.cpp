#include <gtest/gtest.h>

#include <cmath>

#include "nav/NavMesh.h"
#include "nav/NavMeshBuilder.h"
#include "nav/NavMeshPath.h"
#include "platform/nav/NavTestScenes.h"

namespace dh {
namespace {

class NavMeshPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    mesh_ = NavMeshBuilder::Build(navtest::TwoRooms(/*withIsland=*/true), {}, &why);
    ASSERT_TRUE(mesh_) << why;
  }
  std::unique_ptr<NavMesh> mesh_;
};

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(NavMeshPathTest, PathBetweenRoomsTurnsThroughTheDoorway) {
  NavMeshPath path;
  const Vec3 from(-4, 0, -2), to(4, 0, -2);
  ASSERT_TRUE(mesh_->CalculatePath(from, to, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  EXPECT_TRUE(path.complete());
  const auto& c = path.corners();
  ASSERT_GE(c.size(), 3u);
  EXPECT_LT(Flat(c.front(), from), 0.05f);
  EXPECT_LT(Flat(c.back(), to), 0.05f);
  // The turning points hug the doorway's jambs, on the near side of room A and the far side.
  int inDoorway = 0;
  for (size_t i = 1; i + 1 < c.size(); ++i) {
    EXPECT_LT(std::fabs(c[i].x), 1.0f) << i;
    if (c[i].z > navtest::kDoorZ0 && c[i].z < navtest::kDoorZ1) ++inDoorway;
  }
  EXPECT_GE(inDoorway, 1);
  // Every leg stays clear of the wall: sample along it.
  for (size_t i = 1; i < c.size(); ++i)
    for (int k = 0; k <= 20; ++k) {
      const Vec3 p = Vec3::Lerp(c[i - 1], c[i], k / 20.0f);
      EXPECT_GT(navtest::DistanceToDividingWall(p), 0.25f) << "leg " << i << " at " << k;
    }
  // Longer than the straight line (8 m), no longer than going via the doorway centre.
  const Vec3 door(0, 0, (navtest::kDoorZ0 + navtest::kDoorZ1) * 0.5f);
  EXPECT_GT(path.length(), 8.5f);
  EXPECT_LE(path.length(), Flat(from, door) + Flat(door, to) + 0.05f);
}

TEST_F(NavMeshPathTest, PathWithinARoomIsTheStraightLine) {
  NavMeshPath path;
  ASSERT_TRUE(mesh_->CalculatePath({-5, 0, -3}, {-1, 0, 3}, path));
  EXPECT_TRUE(path.complete());
  EXPECT_EQ(path.corners().size(), 2u);
  EXPECT_NEAR(path.length(), std::hypot(4.0f, 6.0f), 0.05f);
}

TEST_F(NavMeshPathTest, PointOnTheIslandGivesAPartialPathToTheNearestReachablePoint) {
  NavMeshPath path;
  ASSERT_TRUE(mesh_->CalculatePath({3, 0, 0}, {12, 0, 0}, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  EXPECT_FALSE(path.complete());
  // It ends at the house's east edge (the outer wall at x 6..6.2, less the agent margin).
  const Vec3 end = path.corners().back();
  EXPECT_NEAR(end.x, 6.0f - 0.4f, 0.25f);
  EXPECT_NEAR(end.z, 0.0f, 0.3f);
  // The island itself is on the mesh: a path within it is complete.
  ASSERT_TRUE(mesh_->CalculatePath({11, 0, -1}, {13, 0, 1}, path));
  EXPECT_TRUE(path.complete());
}

TEST_F(NavMeshPathTest, EndsFarFromTheMeshGiveNoPath) {
  NavMeshPath path;
  EXPECT_FALSE(mesh_->CalculatePath({-4, 0, 0}, {40, 0, 0}, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners().empty());
  EXPECT_FALSE(mesh_->CalculatePath({-4, 20, 0}, {4, 0, 0}, path));
  EXPECT_FALSE(mesh_->CalculatePath({NAN, 0, 0}, {4, 0, 0}, path));
}

TEST_F(NavMeshPathTest, SamplePositionFindsTheFloorWithinTheGivenDistance) {
  Vec3 hit;
  ASSERT_TRUE(mesh_->SamplePosition({-3, 1.0f, 1}, 1.2f, hit));
  EXPECT_NEAR(hit.x, -3, 0.01f);
  EXPECT_NEAR(hit.z, 1, 0.01f);
  EXPECT_NEAR(hit.y, 0.0f, 0.02f);
  EXPECT_FALSE(mesh_->SamplePosition({-3, 1.0f, 1}, 0.8f, hit));
  // From inside the dividing wall the floor is half a metre away.
  EXPECT_FALSE(mesh_->SamplePosition({0, 0, -1}, 0.3f, hit));
  ASSERT_TRUE(mesh_->SamplePosition({0, 0, -1}, 1.0f, hit));
  EXPECT_GT(navtest::DistanceToDividingWall(hit), 0.3f);
}

}  // namespace
}  // namespace dh
