/*
 * Checks the sound synthesiser and the WAV encoder on small inputs written inline, then the
 * shipped sound catalogue on the real assets. The inline recipes go through Render, which gathers
 * samples and error lines in one value, and Peak and SeamRatio turn those samples into numbers
 * that can be compared with a limit. The catalogue tests read audio/sfx.json through ClipLibrary
 * and reuse the same two measures. They need the assets directory, so they depend on DH_ASSETS or
 * on the directory the tests are run from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "audio/ClipLibrary.h"
#include "audio/Synth.h"
#include "audio/WavFile.h"
#include "core/Log.h"

using namespace dh;
using nlohmann::json;

namespace {

struct Rendered {
  std::vector<int16_t> samples;
  std::vector<std::string> errors;
  bool ok = false;
};

// The rate is fixed at 22050, so the sample counts expected below are the recipe's length times
// 22050. Errors arrive as string_views and are copied into strings, so they can still be read
// after the callback has returned.
Rendered Render(const json& recipe, const char* name = "t") {
  Rendered r;
  r.ok = SynthesizeClip(recipe, name, 22050, r.samples, [&](std::string_view e) { r.errors.emplace_back(e); });
  return r;
}

// Widening to int before abs matters at the bottom of the range: -32768 gives 32768, which an
// int16_t cannot hold. An empty clip gives 0.
int Peak(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

// How much the loop point jumps compared with the clip's ordinary sample-to-sample motion.
double SeamRatio(const std::vector<int16_t>& s) {
  // The mean absolute step between neighbours is the yardstick for the jump from the last sample
  // back to the first. For 0, 10, 20, 30 the mean is 10 and the jump 30, so the ratio is 3. The
  // floor of 1.0 below keeps a flat clip from dividing by zero. The clip must not be empty, since
  // front() and back() need an element.
  double mean = 0;
  for (size_t i = 1; i < s.size(); ++i) mean += std::abs(s[i] - s[i - 1]);
  mean /= static_cast<double>(s.size() - 1);
  return std::abs(s.front() - s.back()) / std::max(1.0, mean);
}

std::string AssetsDir() {
  const char* env = std::getenv("DH_ASSETS");
  return env ? env : "assets";
}

}  // namespace

TEST(Synth, SameRecipeSameSamplesAtTheAskedPeak) {
  const json recipe = json::parse(R"({"length": 0.5, "peak": 0.6, "reverb": {"mix": 0.3, "decay": 0.5}, "layers": [
    {"kind": "noise", "color": "pink", "env": {"attack": 0.01, "decay": 0.3}, "filters": [{"type": "bandpass", "freq": [[0, 300], [0.4, 2000]], "q": 3}]},
    {"kind": "tone", "wave": "saw", "freq": 220, "vibrato": [5, 0.5], "wander": 1, "drive": 2, "env": [[0, 0], [0.1, 1], [0.4, 0]]},
    {"kind": "crackle", "rate": 40, "duration": 0.2},
    {"kind": "creak", "rate": [[0, 20], [0.3, 80]], "jitter": 0.4, "gain": 10, "filters": [{"type": "bandpass", "freq": 900, "q": 10}]},
    {"kind": "voice", "vowel": "o", "breath": 0.3, "freq": 180, "start": 0.1, "env": {"attack": 0.01, "hold": 0.05, "decay": 0.1},
     "repeat": {"count": 3, "every": 0.1, "pitchStep": 0.9, "gainStep": 0.8, "jitter": 0.01, "pitchJitter": 1, "gainJitter": 0.2}}
  ]})");
  const Rendered a = Render(recipe);
  const Rendered b = Render(recipe);
  ASSERT_TRUE(a.ok) << a.errors.front();
  // 0.5 s at 22050 samples a second.
  EXPECT_EQ(a.samples.size(), 11025u);
  EXPECT_EQ(a.samples, b.samples);
  // 0.6 of full scale is 19660.2, so the tolerance of 1 leaves room for rounding to whole samples.
  EXPECT_NEAR(Peak(a.samples), 0.6 * 32767, 1.0);
  // The seed is the name unless given: another name, another take of the same recipe.
  EXPECT_NE(Render(recipe, "other").samples, a.samples);
}

TEST(Synth, BadRecipesAreReportedAndTheRestStillSounds) {
  struct Case {
    const char* layers;  // JSON list, after a good tone layer
    const char* error;
  };
  const std::vector<Case> cases = {
      {R"([{"kind": "bell"}])", "layer 1: 'kind' must be tone, noise, creak, crackle or voice"},
      {R"([{"kind": "tone", "wave": "organ"}])", "'wave' must be sine, triangle, square or saw"},
      {R"([{"kind": "tone", "freq": [[0.5, 100], [0.1, 200]]}])", "'freq' must be a number from 1 to 12000 or points"},
      {R"([{"kind": "noise", "filters": [{"type": "notch", "freq": 100}]}])", "'type' must be lowpass, highpass, bandpass or peak"},
      {R"([{"kind": "noise", "env": "slow"}])", "'env' must be {attack, hold, decay} or points"},
      {R"([{"kind": "noise", "volume": 1}])", "unknown key 'volume'"},
      {R"([{"kind": "voice", "vowel": "y"}])", "'vowel' must be a, e, i, o or u"},
      {R"([{"kind": "tone", "repeat": {"count": 0}}])", "'count' must be a number from 1 to 256"},
  };
  for (const Case& c : cases) {
    // The good tone is layer 0, which is why the first case expects its error to name layer 1.
    // json::array keeps the one-element list a list, while the inner braces of key and value pairs
    // become an object.
    json recipe = {{"length", 0.2}, {"layers", json::array({{{"kind", "tone"}, {"freq", 440}}})}};
    for (const json& l : json::parse(c.layers)) recipe["layers"].push_back(l);
    const Rendered r = Render(recipe);
    EXPECT_FALSE(r.ok) << c.layers;
    ASSERT_FALSE(r.errors.empty()) << c.layers;
    EXPECT_NE(r.errors.front().find(c.error), std::string::npos) << r.errors.front();
    // rfind with position 0 can match only at the very start, so this tests the prefix.
    EXPECT_EQ(r.errors.front().rfind("sound 't': ", 0), 0u) << r.errors.front();
    EXPECT_GT(Peak(r.samples), 1000) << c.layers;  // the good layer still plays
  }
  // A recipe can be well formed and still fail: zero gain counts as an error, yet the buffer comes
  // back at full length, 0.1 s or 2205 samples.
  const Rendered silent = Render(json::parse(R"({"length": 0.1, "layers": [{"kind": "tone", "gain": 0}]})"));
  EXPECT_FALSE(silent.ok);
  EXPECT_NE(silent.errors.front().find("renders to silence"), std::string::npos);
  EXPECT_EQ(silent.samples.size(), 2205u);
}

TEST(Synth, LoopingClipHasNoSeam) {
  // At 57.3 Hz the saw does not fit a whole number of cycles into 1 s, so simply cutting it at the
  // end would leave a jump at the loop point.
  const json recipe = json::parse(R"({"length": 1.0, "loop": true, "layers": [
    {"kind": "noise", "color": "brown", "filters": [{"type": "lowpass", "freq": 400}]},
    {"kind": "tone", "wave": "saw", "freq": 57.3, "filters": [{"type": "lowpass", "freq": 300}]}]})");
  const std::vector<int16_t> loop = Render(recipe).samples;
  EXPECT_LT(SeamRatio(loop), 3.0);
  // Ending the same sound early removes the match between its end and its start. This guards the
  // limit above: a SeamRatio that was low for everything would fail here.
  const std::vector<int16_t> cut(loop.begin(), loop.begin() + static_cast<long>(loop.size() * 2 / 3));
  EXPECT_GT(SeamRatio(cut), 3.0);  // the check does see a cut
}

TEST(Synth, WavHeaderDescribesTheSamples) {
  AudioClipData clip;
  clip.name = "x";
  clip.sampleRate = 22050;
  clip.samples = {0, 1000, -1000, 32767};
  const std::vector<uint8_t> wav = EncodeWav(clip);
  // A 44-byte header, then four samples of two bytes.
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  // Reads four bytes with the lowest first. The top byte is cast to unsigned because a uint8_t
  // promotes to int, where shifting a value of 0x80 or more by 24 would reach the sign bit.
  auto u32 = [&](size_t at) { return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | static_cast<uint32_t>(wav[at + 3]) << 24; };
  EXPECT_EQ(u32(4), 44u);          // RIFF size: everything after these 8 bytes
  EXPECT_EQ(u32(24), 22050u);      // sample rate
  EXPECT_EQ(u32(40), 8u);          // data bytes
  EXPECT_EQ(wav[44 + 6], 0xFF);    // 32767 little-endian
  EXPECT_EQ(wav[44 + 7], 0x7F);
}

// ---- the shipped catalogue ----

TEST(SoundCatalogue, EverySoundRendersCleanlyAndTheSameEachTime) {
  LogCapture log;
  // Private libraries each make their own clips. With shared ones the comparison below could be
  // between a clip and itself.
  ClipLibrary first(AssetsDir() + "/audio/sfx.json", ClipSharing::Private);
  ClipLibrary second(AssetsDir() + "/audio/sfx.json", ClipSharing::Private);
  const std::vector<std::string> names = first.Names();
  ASSERT_GT(names.size(), 40u);
  // The first library makes everything in one go, while the second is only asked name by name, so
  // the loop also compares the two ways of making a clip.
  EXPECT_EQ(first.SynthesizeAll(), 0);
  for (const std::string& n : names) {
    auto a = first.Get(n);
    auto b = second.Get(n);
    ASSERT_TRUE(a && b) << n;
    EXPECT_GT(a->samples.size(), 0u) << n;
    const int peak = Peak(a->samples);
    EXPECT_GT(peak, 0.05 * 32767) << n;  // not silent
    EXPECT_LE(peak, 32767) << n;
    EXPECT_EQ(a->samples, b->samples) << n;
    EXPECT_LE(a->length(), 10.0f) << n;
  }
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(SoundCatalogue, HoldsEverySoundTheGameNames) {
  ClipLibrary lib(AssetsDir() + "/audio/sfx.json");
  // This list is kept by hand: a sound newly named in game code is covered here only once it is
  // added.
  const char* needed[] = {
      // world and items
      "doorOpen", "doorClose", "SoundDoor2", "OpenMetal", "safeclick", "SoundCabinet", "SoundComplete", "SoundDrink",
      "SoundPut", "breakwood", "wallBreak", "electricsound", "metalhit", "openCode", "soundBeep", "SoundBoxCrash",
      "SoundBoxCrash2", "SoundDoorCrash", "SoundElectricalReset", "SoundDropMe",
      // enemies and the catch
      "deadman", "kickSound", "soundDogAttack", "soundDogVoice", "SoundDeathMe", "SoundDogs", "SoundGrandpaLaught1",
      "SoundGrannyLaught1", "SoundGrannyLaught2", "SoundSvist", "stepGranny", "stepGrandpa", "stepDog",
      // the player, the places, the prize wheel
      "footstep1", "footstep2", "footstep3", "footstep4", "jump", "land", "radio", "carEngine", "ambientDrone", "heartbeat",
      "wind", "dragLoop", "endingMusic", "birds", "wheelTick", "wheelWin", "coin", "uiClick"};
  for (const char* n : needed) EXPECT_TRUE(lib.Has(n)) << n;
}

TEST(SoundCatalogue, LoopsJoinWithoutAClick) {
  ClipLibrary lib(AssetsDir() + "/audio/sfx.json");
  // The catalogue is parsed a second time because the test needs the recipes' own "loop" flags to
  // pick the clips to measure.
  std::ifstream in(AssetsDir() + "/audio/sfx.json");
  const json catalog = json::parse(in);
  int loops = 0;
  for (const auto& [name, recipe] : catalog["clips"].items()) {
    if (!recipe.value("loop", false)) continue;
    ++loops;
    EXPECT_LT(SeamRatio(lib.Get(name)->samples), 4.0) << name;
  }
  // Without a minimum count, the test would pass having measured nothing if the flag were renamed
  // or dropped.
  EXPECT_GE(loops, 8);
}

TEST(SoundCatalogue, EveryAudioSourceInTheDataNamesACataloguedSound) {
  ClipLibrary lib(AssetsDir() + "/audio/sfx.json");
  std::vector<std::string> missing;
  // A std::function, since the lambda has to call itself by name to go down the tree.
  std::function<void(const json&, const std::string&)> walk = [&](const json& j, const std::string& file) {
    if (j.is_object()) {
      auto type = j.find("type");
      auto clip = j.find("clip");
      // "type" and "clip" must sit in the same object, and a clip that is not a string is passed
      // over.
      if (type != j.end() && *type == "AudioSource" && clip != j.end() && clip->is_string() && !lib.Has(clip->get<std::string>()))
        missing.push_back(file + ": " + clip->get<std::string>());
      // Goes on into the children even after a match, so sources nested deeper are found too.
      for (const auto& item : j.items()) walk(item.value(), file);
    } else if (j.is_array()) {
      for (const json& e : j) walk(e, file);
    }
  };
  int files = 0;
  for (const char* dir : {"/resources", "/scenes"}) {
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives the end iterator instead of
    // throwing, and the loop is skipped. The file count at the end catches the case where neither
    // directory gave anything.
    for (auto it = std::filesystem::recursive_directory_iterator(AssetsDir() + dir, ec);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
      if (it->path().extension() != ".json") continue;
      std::ifstream f(it->path());
      // The false turns exceptions off: malformed text comes back as a discarded value, which the
      // next line tests.
      const json data = json::parse(f, nullptr, false);
      if (data.is_discarded()) continue;  // the asset check reports bad files
      ++files;
      walk(data, it->path().lexically_relative(AssetsDir()).string());
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_TRUE(missing.empty()) << missing.size() << " unknown, first " << missing.front();
}
