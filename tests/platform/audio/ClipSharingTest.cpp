// Sounds are made once per process: a second library (a second World, a scene loaded again)
// takes what the first made, and a synthesis happens only for a name, rate and recipe not
// made before.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "audio/AudioSystem.h"
#include "audio/ClipLibrary.h"
#include "core/Log.h"
#include "core/World.h"

using namespace dh;
using json = nlohmann::json;

namespace {

// A catalogue of its own per test, so that no other test of the process has made its sounds.
json Catalogue(double freq) {
  return json::parse(R"({"clips": {"shareA": {"length": 0.05, "layers": [{"kind": "tone", "freq": )" +
                     std::to_string(freq) + R"(}]}, "shareB": {"length": 0.05, "layers": [{"kind": "noise"}]}}})");
}

TEST(ClipSharing, ASecondLibraryTakesWhatTheFirstMade) {
  ClipLibrary first("unused.json"), second("unused.json");
  first.SetCatalog(Catalogue(311));
  second.SetCatalog(Catalogue(311));
  const long long before = ClipLibrary::SynthesesInProcess();
  auto a = first.Get("shareA");
  EXPECT_EQ(ClipLibrary::SynthesesInProcess(), before + 1);
  auto b = second.Get("shareA");
  EXPECT_EQ(ClipLibrary::SynthesesInProcess(), before + 1) << "taken, not made again";
  EXPECT_EQ(a.get(), b.get());
}

TEST(ClipSharing, OnlyTheSameNameRateAndRecipeAreShared) {
  LogCapture log;
  ClipLibrary base("unused.json");
  base.SetCatalog(Catalogue(523));
  auto a = base.Get("shareA");
  struct Case {
    const char* what;
    json catalogue;
  } cases[] = {
      {"another recipe", Catalogue(524)},
      {"another rate", [] { json c = Catalogue(523); c["sampleRate"] = 44100; return c; }()},
      {"another name", json::parse(R"({"clips": {"shareC": {"length": 0.05, "layers": [{"kind": "tone", "freq": 523}]}}})")},
  };
  for (const Case& c : cases) {
    ClipLibrary other("unused.json");
    other.SetCatalog(c.catalogue);
    const long long before = ClipLibrary::SynthesesInProcess();
    auto b = other.Get(c.catalogue["clips"].begin().key());
    ASSERT_TRUE(b) << c.what;
    EXPECT_EQ(ClipLibrary::SynthesesInProcess(), before + 1) << c.what;
    EXPECT_NE(a.get(), b.get()) << c.what;
  }
}

TEST(ClipSharing, APrivateLibraryMakesItsOwn) {
  ClipLibrary shared("unused.json"), own("unused.json", ClipSharing::Private);
  shared.SetCatalog(Catalogue(733));
  own.SetCatalog(Catalogue(733));
  auto a = shared.Get("shareA");
  const long long before = ClipLibrary::SynthesesInProcess();
  auto b = own.Get("shareA");
  EXPECT_EQ(ClipLibrary::SynthesesInProcess(), before + 1);
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->samples, b->samples);
}

TEST(ClipSharing, ALoadedSceneLeavesNoSoundToMakeInPlay) {
  World world;
  AudioSystem& audio = AudioSystem::Install(world);
  audio.clips().SetCatalog(Catalogue(877));
  audio.OnSceneLoaded(world);
  const long long before = ClipLibrary::SynthesesInProcess();
  EXPECT_TRUE(audio.clips().Get("shareA"));
  EXPECT_TRUE(audio.clips().Get("shareB"));
  EXPECT_EQ(ClipLibrary::SynthesesInProcess(), before);
}

}  // namespace
