// The pixel measures the screenshot tests rest on, on frames made by hand: a black, a flat and a
// text-less frame must fall short of what the shots ask, strokes and a lit gradient must not.
#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace screentest {
namespace {

Image Filled(int w, int h, Rgb c) {
  Image img;
  img.w = w;
  img.h = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = static_cast<uint8_t>(c.r);
    img.rgba[i + 1] = static_cast<uint8_t>(c.g);
    img.rgba[i + 2] = static_cast<uint8_t>(c.b);
    img.rgba[i + 3] = 255;
  }
  return img;
}

void Put(Image& img, int x, int y, Rgb c) {
  const size_t i = (static_cast<size_t>(y) * img.w + x) * 4;
  img.rgba[i] = static_cast<uint8_t>(c.r);
  img.rgba[i + 1] = static_cast<uint8_t>(c.g);
  img.rgba[i + 2] = static_cast<uint8_t>(c.b);
}

TEST(LightMeasure, BlackAndFlatFramesShowNoLitGeometryAGradientDoes) {
  const LitStats black = MeasureLight(Filled(64, 36, {0, 0, 0}), {0, 0, 64, 36});
  EXPECT_EQ(black.litShare, 0);
  EXPECT_EQ(black.levels, 1);
  const LitStats flat = MeasureLight(Filled(64, 36, {90, 90, 90}), {0, 0, 64, 36});
  EXPECT_EQ(flat.levels, 1);
  EXPECT_EQ(flat.lumaSpread, 0);
  Image ramp = Filled(64, 36, {0, 0, 0});
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 64; ++x) Put(ramp, x, y, {x * 2, x * 2, x * 2});
  const LitStats lit = MeasureLight(ramp, {0, 0, 64, 36});
  EXPECT_GT(lit.litShare, 0.8);
  EXPECT_GE(lit.levels, 15);
  EXPECT_GT(lit.lumaSpread, 30);
}

TEST(InkMeasure, CountsStrokesOfTheTextColourOnly) {
  const Rgb white{240, 240, 240};
  Image img = Filled(40, 20, {20, 10, 10});
  // Three vertical strokes and a bar, as a glyph has.
  for (int y = 4; y < 16; ++y)
    for (int x : {8, 9, 18, 19, 28, 29}) Put(img, x, y, white);
  for (int x = 8; x < 30; ++x) Put(img, x, 10, white);
  const TextInk ink = MeasureInk(img, {0, 0, 40, 20}, white);
  EXPECT_EQ(ink.rows, 12);
  EXPECT_EQ(ink.ink, 12 * 6 + 22 - 6);
  EXPECT_EQ(ink.transitions, 11 * 6 + 2);
  // The same frame read for red text, and a frame without text, hold no ink.
  EXPECT_EQ(MeasureInk(img, {0, 0, 40, 20}, {220, 20, 20}).ink, 0);
  EXPECT_EQ(MeasureInk(Filled(40, 20, {20, 10, 10}), {0, 0, 40, 20}, white).ink, 0);
}

TEST(ChineseText, CountsCharactersOfTheUnifiedBlock) {
  EXPECT_EQ(ChineseCount("胜利!"), 2);
  EXPECT_EQ(ChineseCount("ver. 1.0"), 0);
  EXPECT_FALSE(HasChinese("0"));
  EXPECT_TRUE(HasChinese("你没能逃出去……", 6));
}

}  // namespace
}  // namespace screentest
