// A frame of play never waits for a sound to be synthesised: once a chapter has loaded, every
// sound object the game instantiates in play (a kick, a laugh, a crate breaking, a door) finds
// its sound made. A synthesis in a frame cost up to 12 ms (the largest headless frame).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio/ClipLibrary.h"
#include "core/Log.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameComponents.h"
#include "platform/storage/TempDir.h"

namespace {

TEST(SoundsAtLoad, NoSoundObjectSynthesisesAfterAChapterLoaded) {
  duskhouse::ResetProcessState();
  duskhouse::RegisterAllComponents();
  dh::test::TempDir dir;
  dh::LogCapture log;
  {
    dh::WorldConfig config;
    config.seeded = true;
    config.seed = 5;
    dh::World world(config);
    dh::EngineOptions options;
    options.dataDir = dir.path();
    dh::InstallEngineSystems(world, options);
    ASSERT_TRUE(world.scenes().LoadScene("game"));
    world.step(1 / 60.0f);
    const long long before = dh::ClipLibrary::SynthesesInProcess();
    int made = 0;
    for (const char* folder : {"Sound", "soundHuman"}) {
      for (const auto& entry : std::filesystem::directory_iterator(world.assetsDir() + "/resources/" + folder)) {
        const std::string path = std::string(folder) + "/" + entry.path().stem().string();
        ASSERT_NE(world.Instantiate(path), nullptr) << path;
        ++made;
        EXPECT_EQ(dh::ClipLibrary::SynthesesInProcess(), before) << path << " synthesised its sound in play";
      }
    }
    EXPECT_GT(made, 20);
    world.step(1 / 60.0f);
  }
  duskhouse::ResetProcessState();
}

}  // namespace
