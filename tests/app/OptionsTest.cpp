/*
 * Word lists go through ParseOptions, and the Options it fills, or its refusal, is compared with
 * what the words should give. The Parse helper supplies the program name, so a test lists only the
 * options. Accepted lines are covered for headless and window runs, then lines that must return
 * false and leave a message.
 */
#include <gtest/gtest.h>

#include "Options.h"

using duskhouse::Options;
using duskhouse::ParseOptions;

namespace {
// The list is taken by value, so putting the program name in slot 0, where argv has it, leaves the
// caller's list as it was.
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
  EXPECT_TRUE(o.seeded);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  // --at belongs to the screenshot named before it: 1.5 goes to a.png, while b.png keeps a
  // negative time.
  ASSERT_EQ(o.screenshots.size(), 2u);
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
  Options d;
  ASSERT_TRUE(Parse({}, d, err));
  EXPECT_EQ(d.width, 1280);
  EXPECT_EQ(d.height, 720);
  EXPECT_TRUE(d.vsync);
  EXPECT_EQ(d.renderScale, 0.0f) << "the window chooses";
}

TEST(Options, BadOptionsAreRefusedWithAReason) {
  // Some of these are well formed and still refused: --at 2 has no screenshot before it, 10x10 has
  // both numbers, and the scales 2 and 0.1 are readable floats.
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
