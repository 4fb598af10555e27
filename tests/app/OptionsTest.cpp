/*
 * Checks how the command line and then the settings file fill one Options value. Each test hands
 * its arguments to Parse, which puts a program name in front and calls ParseOptions, and then
 * reads the fields or the error text. The refusal tests take a new Options and error string for
 * each case, so nothing left by one case can colour the next. ApplySettings comes after parsing,
 * on the same Options, and fills in only what the command line left open.
 */
#include <gtest/gtest.h>

#include "Options.h"
#include "core/Settings.h"

using duskhouse::Options;
using duskhouse::ParseOptions;

namespace {
// The vector is taken by value so that the program name can go in as argv[0]; without it the first
// real option would sit in that slot. An empty list therefore parses as a bare "duskhouse" and
// leaves the defaults.
bool Parse(std::vector<const char*> args, Options& o, std::string& err) {
  args.insert(args.begin(), "duskhouse");
  return ParseOptions(static_cast<int>(args.size()), args.data(), o, err);
}
}  // namespace

TEST(Options, HeadlessRunnerOptions) {
  Options o;
  std::string err;
  ASSERT_TRUE(Parse({"--headless", "--scene", "game", "--seconds", "2.5", "--frames", "10", "--dt",
                     "0.02", "--seed", "42", "--data-dir", "/tmp/d", "--screenshot", "a.png",
                     "--at", "1.5", "--screenshot", "b.png"},
                    o, err))
      << err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "game");
  EXPECT_FLOAT_EQ(o.seconds, 2.5f);
  EXPECT_EQ(o.frames, 10);
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  // The flag is separate from the number, since no value of seed by itself could say that none was
  // given.
  EXPECT_TRUE(o.seeded);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  ASSERT_EQ(o.screenshots.size(), 2u);
  // The --at stands after a.png and before b.png, so it times a.png only; b.png keeps a negative
  // time, which no --at can set.
  EXPECT_FLOAT_EQ(o.screenshots[0].at, 1.5f);
  EXPECT_LT(o.screenshots[1].at, 0.0f) << "without --at: when the run ends";
}

TEST(Options, WindowOptions) {
  Options o;
  std::string err;
  ASSERT_TRUE(
      Parse({"--size", "800x600", "--no-vsync", "--fps", "--fullscreen", "--frames", "30",
             "--render-scale", "0.75"},
            o, err))
      << err;
  EXPECT_FALSE(o.headless) << "the window is the default";
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_FALSE(o.vsync);
  EXPECT_TRUE(o.fps);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_FLOAT_EQ(o.renderScale, 0.75f);
  // A bare command line shows the defaults. A render scale of 0 lies outside the 0.25 to 1 that a
  // chosen scale may take, so it can mean that none was chosen.
  Options d;
  ASSERT_TRUE(Parse({}, d, err));
  EXPECT_EQ(d.width, 1280);
  EXPECT_EQ(d.height, 720);
  EXPECT_TRUE(d.vsync);
  EXPECT_EQ(d.renderScale, 0.0f) << "the window chooses";
}

TEST(Options, BadOptionsAreRefusedWithAReason) {
  // The cases differ in what is wrong: an unknown name, a value missing at the end, an --at with
  // no screenshot before it, text where a number belongs, a number out of range. Among the sizes,
  // "800x" and "x600" lack a side, while 10x10 reads well and is too small.
  const std::vector<std::vector<const char*>> bad = {
      {"--bogus"},         {"--dt", "0"},      {"--dt", "abc"},    {"--frames", "-3"},
      {"--seed"},          {"--at", "2"},      {"--seconds", "x"}, {"--size", "800"},
      {"--size", "10x10"}, {"--size", "800x"}, {"--size", "x600"},
      {"--render-scale", "2"}, {"--render-scale", "0.1"}, {"--render-scale", "half"},
      {"--render-scale"}};
  for (const auto& args : bad) {
    Options o;
    std::string err;
    EXPECT_FALSE(Parse(args, o, err)) << args[0];
    EXPECT_FALSE(err.empty());
  }
}

// Every number option takes a finite value in its range: "nan" and "inf" read as floats, and a
// run of --seconds nan or --dt 1e-45 never ends.
TEST(Options, NumberOptionsRefuseNonFiniteAndDenormalValues) {
  const char* const options[] = {"--seconds", "--dt", "--at", "--render-scale", "--frames", "--seed"};
  // As a float 1e-45 rounds to the smallest denormal, which is still above zero, so a plain
  // "greater than 0" check would let it through. 1e39 is past the largest float, about 3.4e38.
  const char* const values[] = {"nan", "-nan", "inf", "-inf", "infinity", "1e-45", "1e39", "-1"};
  for (const char* option : options)
    for (const char* value : values) {
      std::vector<const char*> args;
      // An --at without a screenshot is refused whatever its value, so one goes first; otherwise
      // the case would pass for the wrong reason.
      if (std::string(option) == "--at") args = {"--screenshot", "a.png"};
      args.push_back(option);
      args.push_back(value);
      Options o;
      std::string err;
      EXPECT_FALSE(Parse(args, o, err)) << option << " " << value;
      // The message must name the option, which also shows that the refusal came from this option
      // and not from another argument.
      EXPECT_NE(err.find(option), std::string::npos) << err;
    }
  // The edges of each range still pass.
  const std::vector<std::vector<const char*>> good = {
      {"--seconds", "0"},       {"--seconds", "1000000"}, {"--dt", "0.0001"}, {"--dt", "1"},
      {"--screenshot", "a.png", "--at", "0"}, {"--render-scale", "0"}, {"--render-scale", "0.25"}};
  for (const auto& args : good) {
    Options o;
    std::string err;
    EXPECT_TRUE(Parse(args, o, err)) << args[0] << " " << args.back() << ": " << err;
  }
}

// The settings file's window, full screen, seed and data folder reach the run; what the command
// line says wins.
TEST(Options, SettingsApplyWhereTheCommandLineIsSilent) {
  dh::Settings s;
  ASSERT_TRUE(s.LoadText(R"({"windowWidth": 1920, "windowHeight": 1080, "fullscreen": true, "seed": 7,
                             "dataDir": "/tmp/from-settings"})",
                         "s.json"));
  Options fromFile;
  std::string err;
  ASSERT_TRUE(Parse({}, fromFile, err));
  duskhouse::ApplySettings(s, fromFile);
  EXPECT_EQ(fromFile.width, 1920);
  EXPECT_EQ(fromFile.height, 1080);
  EXPECT_TRUE(fromFile.fullscreen);
  EXPECT_TRUE(fromFile.seeded);
  EXPECT_EQ(fromFile.seed, 7u);
  EXPECT_EQ(fromFile.dataDir, "/tmp/from-settings");

  Options given;
  // Each value differs from the file's, so a setting that overwrote the command line would show:
  // the width would read 1920, not 800.
  ASSERT_TRUE(Parse({"--size", "800x600", "--seed", "3", "--data-dir", "/tmp/d"}, given, err));
  duskhouse::ApplySettings(s, given);
  EXPECT_EQ(given.width, 800);
  EXPECT_EQ(given.height, 600);
  EXPECT_EQ(given.seed, 3u);
  EXPECT_EQ(given.dataDir, "/tmp/d");

  Options defaults;
  ASSERT_TRUE(Parse({}, defaults, err));
  // Settings with nothing loaded must leave the parsed defaults as they are.
  duskhouse::ApplySettings(dh::Settings(), defaults);
  EXPECT_EQ(defaults.width, 1280);
  EXPECT_FALSE(defaults.fullscreen);
  EXPECT_FALSE(defaults.seeded) << "no seed anywhere: unpredictable";
}
