// The navmesh of a scene drawn with primitives: scaled and turned cubes for walls, a plane for
// the floor, as the level files describe them.
#include "nav/RendererGeometrySource.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/World.h"
#include "nav/NavComponents.h"
#include "nav/NavMesh.h"
#include "nav/NavMeshAgent.h"
#include "nav/Navigation.h"
#include "platform/nav/NavTestScenes.h"
#include "render/RenderComponents.h"

namespace dh {
namespace {

using Json = nlohmann::json;

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

Json Drawn(const char* name, const char* primitive, Vec3 position, Vec3 scale, float yaw = 0, bool enabled = true) {
  return Json{{"name", name},
              {"static", true},
              {"position", {position.x, position.y, position.z}},
              {"rotation", {0, yaw, 0}},
              {"scale", {scale.x, scale.y, scale.z}},
              {"components", Json::array({{{"type", "MeshRenderer"}, {"primitive", primitive}, {"enabled", enabled}}})}};
}

// The two rooms of NavTestScenes.h, with the dividing wall given as a cube turned a quarter
// (its local x along the world z) and a plane floor (10 x 10 at scale 1).
Json DrawnHouse(Json extra = Json::array()) {
  const float h = navtest::kWallHeight, y = h * 0.5f;
  const float southLen = navtest::kDoorZ0 + 4.0f, northLen = 4.0f - navtest::kDoorZ1;
  Json objects = Json::array({
      Drawn("Floor", "plane", {0, 0, 0}, {1.24f, 1, 0.84f}),
      Drawn("WallWest", "cube", {-6.1f, y, 0}, {0.2f, h, 8.4f}),
      Drawn("WallEast", "cube", {6.1f, y, 0}, {0.2f, h, 8.4f}),
      Drawn("WallSouth", "cube", {0, y, -4.1f}, {12.4f, h, 0.2f}),
      Drawn("WallNorth", "cube", {0, y, 4.1f}, {12.4f, h, 0.2f}),
      Drawn("DividerSouth", "cube", {0, y, (-4.0f + navtest::kDoorZ0) * 0.5f}, {southLen, h, 0.2f}, 90),
      Drawn("DividerNorth", "cube", {0, y, (navtest::kDoorZ1 + 4.0f) * 0.5f}, {northLen, h, 0.2f}, 90),
  });
  for (const Json& e : extra) objects.push_back(e);
  return Json{{"objects", objects}};
}

class RendererGeometrySourceTest : public ::testing::Test {
 protected:
  RendererGeometrySourceTest() : world_(WorldConfig{"", true, 1}) {
    RegisterRenderComponents();
    RegisterNavComponents();
    InstallNavigation(world_);
  }
  void Load(const Json& scene) {
    world_.scenes().AddScene("drawn", scene);
    world_.scenes().LoadScene("drawn");
    world_.step(0);
  }
  Navigation& nav() { return *world_.Get<Navigation>(); }
  World world_;
};

TEST_F(RendererGeometrySourceTest, DrawnHouseGivesAMeshWhosePathsGoThroughTheDoorway) {
  Load(DrawnHouse());
  ASSERT_NE(nav().navMesh(), nullptr) << nav().lastBuildProblem();
  EXPECT_GT(nav().lastTriangleCount(), 6 * 12);
  NavMeshPath path;
  ASSERT_TRUE(nav().CalculatePath({-4, 0, -2}, {4, 0, -2}, path));
  EXPECT_TRUE(path.complete());
  EXPECT_GT(path.length(), 8.5f);
  for (size_t i = 1; i < path.corners().size(); ++i)
    for (int k = 0; k <= 20; ++k)
      EXPECT_GT(navtest::DistanceToDividingWall(Vec3::Lerp(path.corners()[i - 1], path.corners()[i], k / 20.0f)), 0.25f);
  Vec3 hit;
  ASSERT_TRUE(nav().SamplePosition({3, 0.5f, 0}, 1, hit));
  EXPECT_NEAR(hit.y, 0.0f, 0.05f);
}

TEST_F(RendererGeometrySourceTest, AgentWalksTheDrawnHouse) {
  Json agent = {{"name", "Walker"},
                {"position", {-4, 0, -2}},
                {"components", Json::array({{{"type", "NavMeshAgent"}, {"radius", 0.35}}})}};
  Load(DrawnHouse(Json::array({agent})));
  GameObject* walker = world_.Find("Walker");
  NavMeshAgent* a = walker->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(a->SetDestination({4, 0, -2}));
  float closest = 1e9f;
  for (int i = 0; i < 20 * 60; ++i) {
    world_.step(1.0f / 60);
    closest = std::fmin(closest, navtest::DistanceToDividingWall(walker->transform().position()));
    if (i > 10 && a->velocity() == Vec3::zero()) break;
  }
  EXPECT_LT(Flat(walker->transform().position(), {4, 0, -2}), 0.1f);
  EXPECT_GE(closest, 0.35f - 0.02f);
}

TEST_F(RendererGeometrySourceTest, DisabledRenderersAndNonStaticObjectsAreLeftOut) {
  // A block across the middle of the west room, once with its renderer off, once not static.
  for (int variant = 0; variant < 2; ++variant) {
    Json block = Drawn("Block", "cube", {-3, 1.5f, 0}, {1, 3, 5}, 0, /*enabled=*/variant == 1);
    if (variant == 1) block["static"] = false;
    Load(DrawnHouse(Json::array({block})));
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({-5, 0, 0}, {-1, 0, 0}, path)) << variant;
    EXPECT_NEAR(path.length(), 4.0f, 0.05f) << variant;
  }
  // Drawn, static and enabled: it blocks, and the way round is via the room's ends.
  Load(DrawnHouse(Json::array({Drawn("Block", "cube", {-3, 1.5f, 0}, {1, 3, 5})})));
  NavMeshPath path;
  ASSERT_TRUE(nav().CalculatePath({-5, 0, 0}, {-1, 0, 0}, path));
  EXPECT_TRUE(path.complete());
  EXPECT_GT(path.length(), 5.5f);
}

}  // namespace
}  // namespace dh
