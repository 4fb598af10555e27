// A run of the game is fixed by its seed: both chapters, classic mode, the enemies hunting and
// the player walking the enemies' own patrol points through the autoplay walker, 600 frames at
// the headless frame time. The same seed must give the same World::StateHash (every object's
// name, activation and pose); another seed must not, or the hash would prove nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/AutoplayRoute.h"
#include "core/Log.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameComponents.h"
#include "platform/storage/TempDir.h"
#include "state/VariblesGlobal.h"

namespace {

using Json = nlohmann::json;

void ResetStatics() { duskhouse::ResetProcessState(); }

Json Walk(const std::vector<std::string>& points) {
  Json steps = Json::array();
  for (const std::string& p : points)
    steps.push_back({{"walkTo", p}, {"radius", 2.5}, {"sight", false}, {"timeout", 40}});
  return {{"route", "determinism walk"}, {"steps", steps}};
}

struct Outcome {
  uint64_t hash = 0;
  std::string scene;     // the scene active at the end
  double playerMoved = 0;  // metres from where the player stood after the first frame
};

// A fresh game with its own data folder: `scene` loaded, past its opening, then `frames` frames.
Outcome Play(const std::string& scene, const std::vector<std::string>& walk, uint64_t seed, int frames) {
  ResetStatics();
  duskhouse::RegisterAllComponents();
  dh::test::TempDir dir;
  Outcome run;
  {
    dh::WorldConfig config;  // assets: $DH_ASSETS, else ./assets (the tests run in the repo)
    config.seeded = true;
    config.seed = seed;
    dh::World world(config);
    dh::EngineOptions options;
    options.dataDir = dir.path();
    dh::InstallEngineSystems(world, options);
    auto& route = world.Install<duskhouse::AutoplayRoute>(std::make_unique<duskhouse::AutoplayRoute>(world));
    route.SetQuitAtEnd(false);
    if (!world.scenes().LoadScene(scene)) return run;
    world.step(1 / 60.0f);
    // Chapter 2 opens with a flying shot that holds everyone; the frames count from its end.
    for (int i = 0; i < 60 * 30 && duskhouse::VariblesGlobal::PauseGame; ++i) world.step(1 / 60.0f);
    EXPECT_TRUE(route.Load(Walk(walk), "determinism"));
    dh::GameObject* player = world.Find("FPSController");
    const dh::Vec3 start = player ? player->transform().position() : dh::Vec3();
    for (int i = 0; i < frames; ++i) world.step(1 / 60.0f);
    run.hash = world.StateHash();
    run.scene = world.scenes().activeSceneName();
    if (player = world.Find("FPSController"); player)
      run.playerMoved = dh::Vec3::Distance(start, player->transform().position());
  }
  ResetStatics();
  return run;
}

struct Chapter {
  const char* scene;
  std::vector<std::string> walk;
  bool walks;  // whether the walk gets the player far from the start within the frames
};

// Chapter 2's player, loaded straight into the chapter, does not get off the spot he starts on
// (the walk reports him stuck); its enemies still hunt, which is what the hash follows there.
const Chapter kChapters[] = {
    {"game", {"table45", "kitchenFridge", "ChairMainRoom", "sideTable_4"}, true},
    {"game2", {"campfireStones", "treeStump1", "Stairs758", "treeStump2"}, false},
};

TEST(Determinism, TheSameSeedGivesTheSameStateAfter600FramesOfEachChapter) {
  dh::LogCapture log;  // the walk and the enemies log as they go
  for (const Chapter& c : kChapters) {
    SCOPED_TRACE(c.scene);
    const Outcome a = Play(c.scene, c.walk, 4242, 600);
    const Outcome b = Play(c.scene, c.walk, 4242, 600);
    ASSERT_EQ(a.scene, c.scene) << "the chapter did not load or was left";
    if (c.walks) {
      EXPECT_GT(a.playerMoved, 1.0) << "the walk did not move the player";
    }
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.scene, b.scene);
    EXPECT_DOUBLE_EQ(a.playerMoved, b.playerMoved);
  }
}

TEST(Determinism, AnotherSeedGivesAnotherState) {
  dh::LogCapture log;
  for (const Chapter& c : kChapters) {
    SCOPED_TRACE(c.scene);
    const Outcome a = Play(c.scene, c.walk, 4242, 600);
    const Outcome b = Play(c.scene, c.walk, 977, 600);
    ASSERT_EQ(a.scene, c.scene);
    EXPECT_NE(a.hash, b.hash) << "the seed changes nothing that the hash sees";
  }
}

}  // namespace
