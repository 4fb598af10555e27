// Every shipped scene with a navmesh loads it from a bake made from the scene as it is now: a
// scene changed since its bake still plays, but pays a full navmesh build at each load.
#include <gtest/gtest.h>

#include <string>

#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameComponents.h"
#include "nav/Navigation.h"
#include "platform/storage/TempDir.h"

namespace {

TEST(NavBakeTest, EveryShippedNavmeshIsBakedAndFresh) {
  duskhouse::RegisterAllComponents();
  dh::test::TempDir dir;
  dh::World world;  // assets: $DH_ASSETS, else ./assets (the tests run in the repo)
  dh::EngineOptions options;
  options.dataDir = dir.path();
  dh::InstallEngineSystems(world, options);
  dh::Navigation* nav = world.Get<dh::Navigation>();
  ASSERT_NE(nav, nullptr);
  int withMesh = 0;
  for (const std::string& scene : world.scenes().buildList()) {
    ASSERT_TRUE(world.scenes().LoadScene(scene)) << scene;
    world.step(0.0f);
    if (!nav->navMesh()) continue;
    ++withMesh;
    EXPECT_TRUE(nav->loadedFromBake())
        << "navmesh of '" << scene << "' is not baked or stale (" << nav->BakePath(world, scene)
        << "): run duskhouse --bake-navmesh";
  }
  EXPECT_GT(withMesh, 0) << "no shipped scene has a navmesh";
}

}  // namespace
