// Sounds synthesised on the background thread the window build starts at launch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "audio/ClipLibrary.h"
#include "core/Log.h"

using namespace dh;
using json = nlohmann::json;

namespace {

// DH_ASSETS overrides the asset directory. Without it the path is relative, so the tests must run
// from the directory that holds assets.
std::string Catalogue() {
  const char* env = std::getenv("DH_ASSETS");
  return std::string(env ? env : "assets") + "/audio/sfx.json";
}

TEST(ClipLibraryBackground, EverySoundIsTheSameAsOneMadeOnTheSpot) {
  LogCapture log;
  // Private: each makes its own, so the two syntheses are really compared.
  ClipLibrary here(Catalogue(), ClipSharing::Private);
  ClipLibrary there(Catalogue(), ClipSharing::Private);
  there.SynthesizeAllInBackground();
  // Asked for at once: some are done on the thread, the rest are made by Get itself.
  for (const std::string& n : here.Names()) {
    auto a = here.Get(n);
    auto b = there.Get(n);
    ASSERT_TRUE(a && b) << n;
    EXPECT_EQ(a->samples, b->samples) << n;
    EXPECT_EQ(b->name, n);
  }
  EXPECT_EQ(there.SynthesizeAll(), 0) << "nothing left, nothing bad";
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(ClipLibraryBackground, RecipeErrorsAreLoggedAndCounted) {
  LogCapture log;
  ClipLibrary lib("unused.json", ClipSharing::Private);
  lib.SetCatalog(json::parse(R"({"clips": {
    "good": {"length": 0.1, "layers": [{"kind": "tone", "freq": 440}]},
    "bad": {"length": 0.1, "layers": [{"kind": "tone", "freq": 440}, {"kind": "bell"}]}}})"));
  lib.SynthesizeAllInBackground();
  EXPECT_EQ(lib.SynthesizeAll(), 1);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("sound 'bad'"), std::string::npos) << log.errors[0];
  EXPECT_TRUE(lib.Get("good"));
  EXPECT_TRUE(lib.Get("bad")) << "the good layer still plays";
}

TEST(ClipLibraryBackground, ANewCatalogueDropsWhatTheThreadMadeOfTheOld) {
  LogCapture log;
  ClipLibrary lib(Catalogue());
  lib.SynthesizeAllInBackground();
  lib.SetCatalog(json::parse(R"({"clips": {
    "beep": {"length": 0.1, "layers": [{"kind": "tone", "freq": 880}]}}})"));
  EXPECT_TRUE(lib.Get("beep"));
  EXPECT_FALSE(lib.Get("doorOpen")) << "of the old catalogue";
  EXPECT_EQ(log.errors.size(), 1u) << "one line for the unknown name";
}

}  // namespace
