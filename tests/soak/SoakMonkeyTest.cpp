// The monkey replays: one seed gives the same input and the same game, frame for frame, so a
// failure reported with its seed and frame can be played again; another seed plays otherwise.
#include <gtest/gtest.h>

#include "SoakMonkey.h"
#include "game/GameComponents.h"

namespace {

using duskhouse::soak::SoakMonkey;
using duskhouse::soak::SoakOptions;
using duskhouse::soak::SoakStats;

SoakStats Play(uint64_t seed) {
  duskhouse::RegisterAllComponents();
  SoakOptions o;
  o.seed = seed;
  o.frames = 2500;  // the menus and well into the first chapter
  o.chapterFrames = 1200;
  SoakMonkey monkey(o);
  EXPECT_TRUE(monkey.Run()) << monkey.failure();
  return monkey.stats();
}

TEST(SoakMonkey, TheSameSeedPlaysTheSameGameAndAnotherSeedDoesNot) {
  const SoakStats a = Play(7), b = Play(7), c = Play(8);
  EXPECT_EQ(a.frames, 2500);
  EXPECT_GT(a.taps(), 50);
  EXPECT_GT(a.sceneLoads, 4) << "it went through the menus into a chapter";
  EXPECT_GT(a.chapterFrames[0][0] + a.chapterFrames[0][1] + a.chapterFrames[0][2] +
                a.chapterFrames[0][3] + a.chapterFrames[1][0] + a.chapterFrames[1][1] +
                a.chapterFrames[1][2] + a.chapterFrames[1][3],
            500);
  EXPECT_EQ(a.stateHash, b.stateHash);
  EXPECT_EQ(a.taps(), b.taps());
  EXPECT_EQ(a.checks, b.checks);
  EXPECT_EQ(a.scenes, b.scenes);
  EXPECT_NE(a.stateHash, c.stateHash);
}

}  // namespace
