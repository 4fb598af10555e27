#include "nav/NavMeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/nav/NavTestScenes.h"

namespace dh {
namespace {

using navtest::TwoRooms;

std::unique_ptr<NavMesh> BuildOrFail(const NavGeometry& g, const NavMeshBuildSettings& s = {}) {
  std::string why;
  auto mesh = NavMeshBuilder::Build(g, s, &why);
  EXPECT_TRUE(mesh) << why;
  return mesh;
}

// Height of the walkable surface found straight below `p` (within a small horizontal box), or
// NaN when there is none.
float SurfaceBelow(const NavMesh& mesh, Vec3 p, float reach = 3.0f) {
  Vec3 hit;
  if (!mesh.FindNearestPoint(p, {0.05f, reach, 0.05f}, hit)) return std::numeric_limits<float>::quiet_NaN();
  return hit.y;
}

TEST(NavMeshBuilder, TwoRoomsGiveOneMeshWithTheWallCutOut) {
  auto mesh = BuildOrFail(TwoRooms());
  ASSERT_TRUE(mesh);
  EXPECT_GT(mesh->polygonCount(), 1);
  // Floor in both rooms, at the slab top (floors at whole cell heights come out exact).
  for (Vec3 p : {Vec3(-3, 0.5f, 0), Vec3(3, 0.5f, 0)}) {
    const float y = SurfaceBelow(*mesh, p);
    ASSERT_FALSE(std::isnan(y)) << p.x;
    EXPECT_NEAR(y, 0.0f, 0.02f);
  }
  // No walkable floor on or near the dividing wall: a point on it snaps beside it, at least
  // the agent radius away from its face.
  Vec3 hit;
  ASSERT_TRUE(mesh->FindNearestPoint({0, 0.5f, -1}, {2, 2, 2}, hit));
  EXPECT_GE(std::fabs(hit.x), navtest::kWallHalf + 0.3f);
  EXPECT_NEAR(hit.y, 0.0f, 0.02f);
  // The wall tops (0.2 m wide) are too narrow to stand on.
  EXPECT_TRUE(std::isnan(SurfaceBelow(*mesh, {0, 3.2f, -2}, 0.5f)));
}

TEST(NavMeshBuilder, WindingOfTrianglesDoesNotMatter) {
  // The same floor once wound each way.
  for (bool flip : {false, true}) {
    NavGeometry g;
    Vec3 a(-3, 0, -3), b(-3, 0, 3), c(3, 0, 3), d(3, 0, -3);
    if (flip) {
      g.AddTriangle(a, c, b, NavArea::Surface);
      g.AddTriangle(a, d, c, NavArea::Surface);
    } else {
      g.AddTriangle(a, b, c, NavArea::Surface);
      g.AddTriangle(a, c, d, NavArea::Surface);
    }
    auto mesh = BuildOrFail(g);
    ASSERT_TRUE(mesh) << flip;
    EXPECT_NEAR(SurfaceBelow(*mesh, {0, 1, 0}), 0.0f, 0.02f) << flip;
  }
}

TEST(NavMeshBuilder, RampsUpToTheSlopeLimitAreWalkable) {
  struct Case {
    float degrees;
    bool walkable;
  };
  const Case cases[] = {{20, true}, {40, true}, {55, false}, {70, false}};
  for (const Case& c : cases) {
    NavGeometry g;
    g.AddFloorGrid(-5, -5, 5, 5, 0, 2, NavArea::Surface);
    // A 4 m wide ramp rising along +x from x = 0, 3 m long in plan.
    const float rise = 3.0f * std::tan(c.degrees * Mathf::Deg2Rad);
    g.AddTriangle({0, 0, -2}, {0, 0, 2}, {3, rise, 2}, NavArea::Surface);
    g.AddTriangle({0, 0, -2}, {3, rise, 2}, {3, rise, -2}, NavArea::Surface);
    auto mesh = BuildOrFail(g);
    ASSERT_TRUE(mesh);
    const float midHeight = rise * 0.5f;
    const float y = SurfaceBelow(*mesh, {1.5f, midHeight + 0.5f, 0}, 0.8f);
    if (c.walkable) {
      ASSERT_FALSE(std::isnan(y)) << c.degrees;
      EXPECT_NEAR(y, midHeight, 0.25f) << c.degrees;
    } else {
      EXPECT_TRUE(std::isnan(y) || y < midHeight - 0.5f) << c.degrees << " deg gave y " << y;
    }
  }
}

TEST(NavMeshBuilder, ObstacleTopIsNotWalkableButASurfaceTopIs) {
  for (NavArea area : {NavArea::Surface, NavArea::Obstacle}) {
    NavGeometry g;
    g.AddBox({0, -0.1f, 0}, {12, 0.2f, 12}, NavArea::Surface);
    g.AddBox({0, 0.5f, 0}, {3, 1, 3}, area);  // a 1 m high platform, 3 x 3 m
    auto mesh = BuildOrFail(g);
    ASSERT_TRUE(mesh);
    const float onTop = SurfaceBelow(*mesh, {0, 1.5f, 0}, 0.8f);
    if (area == NavArea::Surface) {
      EXPECT_NEAR(onTop, 1.0f, 0.02f);
    } else {
      EXPECT_TRUE(std::isnan(onTop)) << onTop;
      // The floor around it is cut back by the agent radius.
      Vec3 hit;
      ASSERT_TRUE(mesh->FindNearestPoint({0, 0.2f, 0}, {3, 1, 3}, hit));
      EXPECT_GE(std::max(std::fabs(hit.x), std::fabs(hit.z)), 1.5f + 0.3f);
    }
  }
}

TEST(NavMeshBuilder, GeometryWithoutRoomForAnAgentGivesNoMeshAndSaysWhy) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    NavGeometry geometry;
    NavMeshBuildSettings settings;
    const char* reason;
  };
  auto walls = [] {
    NavGeometry g;
    navtest::AddWallZ(g, 0, -3, 3);
    navtest::AddWallZ(g, 2, -3, 3);
    return g;
  };
  auto lowCeiling = [] {
    NavGeometry g;
    g.AddBox({0, -0.1f, 0}, {6, 0.2f, 6}, NavArea::Surface);
    g.AddBox({0, 1.1f, 0}, {8, 0.2f, 8}, NavArea::Obstacle);  // 1 m of headroom
    return g;
  };
  auto obstacleFloor = [] {
    NavGeometry g;
    g.AddBox({0, -0.1f, 0}, {6, 0.2f, 6}, NavArea::Obstacle);
    return g;
  };
  auto tinyFloor = [] {
    NavGeometry g;
    g.AddBox({0, -0.1f, 0}, {0.6f, 0.2f, 0.6f}, NavArea::Surface);
    return g;
  };
  auto brokenOnly = [nan] {
    NavGeometry g;
    g.AddTriangle({nan, 0, 0}, {1, 0, 0}, {0, 0, 1}, NavArea::Surface);
    return g;
  };
  NavMeshBuildSettings zeroCell;
  zeroCell.cellSize = 0;
  NavMeshBuildSettings nanRadius;
  nanRadius.agentRadius = nan;
  NavGeometry huge;
  huge.AddFloorGrid(-500, -10, 500, 10, 0, 50, NavArea::Surface);

  Case cases[] = {
      {"empty", NavGeometry{}, {}, "no solid geometry"},
      {"only walls", walls(), {}, "no walkable surface"},
      {"ceiling too low", lowCeiling(), {}, "no walkable surface"},
      {"floor marked obstacle", obstacleFloor(), {}, "no walkable surface"},
      {"floor narrower than an agent", tinyFloor(), {}, "no walkable surface"},
      {"only broken triangles", brokenOnly(), {}, "no solid geometry"},
      {"zero cell size", TwoRooms(), zeroCell, "cellSize"},
      {"radius not a number", TwoRooms(), nanRadius, "agentRadius"},
      {"a kilometre of ground", huge, {}, "cellSize"},
  };
  for (const Case& c : cases) {
    std::string why;
    auto mesh = NavMeshBuilder::Build(c.geometry, c.settings, &why);
    EXPECT_FALSE(mesh) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
  }
}

TEST(NavMeshBuilder, BrokenTrianglesAreDroppedAndTheRestBuilds) {
  const float inf = std::numeric_limits<float>::infinity();
  NavGeometry g = TwoRooms();
  g.AddTriangle({inf, 0, 0}, {1, 0, 0}, {0, 0, 1}, NavArea::Surface);
  auto mesh = BuildOrFail(g);
  ASSERT_TRUE(mesh);
  EXPECT_FALSE(std::isnan(SurfaceBelow(*mesh, {-3, 0.5f, 0})));
}

}  // namespace
}  // namespace dh
