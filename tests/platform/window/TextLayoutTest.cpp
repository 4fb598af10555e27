// Line breaking and alignment with the real Chinese font (skipped where none is installed).
#include <gtest/gtest.h>

#include <string>

#include "core/Log.h"
#include "window/FontFinder.h"
#include "window/GlyphAtlas.h"
#include "window/TextLayout.h"
#include "window/UiIcons.h"

using namespace dh;

namespace {

// One atlas serves all tests of the suite, so glyphs rasterised by one test are still there in the
// next. Tests that count glyphs must compare with a count taken just before.
struct TextLayoutTest : ::testing::Test {
  static void SetUpTestSuite() {
    atlas = new GlyphAtlas();
    // The result isn't checked here, because SetUp asks ready() before each test and skips where
    // the font didn't open.
    atlas->Open(FindChineseFont());
  }
  static void TearDownTestSuite() {
    delete atlas;
    atlas = nullptr;
  }
  void SetUp() override {
    if (!atlas->ready()) GTEST_SKIP() << "no Chinese font installed";
  }
  // Lines of the last layout: quads grouped by their top edge.
  std::vector<int> GlyphsPerLine(float lineSkip) const {
    std::vector<int> lines;
    for (const GlyphQuad& q : quads) {
      const size_t line = static_cast<size_t>(std::max(0.0f, (q.y1 - 1) / lineSkip));
      // Lines skipped over are filled with 0, so a blank line shows up in the result as a zero.
      if (lines.size() <= line) lines.resize(line + 1, 0);
      lines[line]++;
    }
    return lines;
  }
  static GlyphAtlas* atlas;
  TextLayout layout;
  std::vector<GlyphQuad> quads;
};
GlyphAtlas* TextLayoutTest::atlas = nullptr;

TEST(TextLayoutDecode, Utf8WithBadBytesReadsAsReplacementCharacters) {
  struct Case {
    std::string text;
    std::vector<uint32_t> expect;
  };
  // Each byte that can't be decoded yields one U+FFFD of its own, so the truncated two-byte
  // sequence gives two and the surrogate three. The "a\xFF" literal is split before the b because
  // b is a hex digit and would be read as part of the escape.
  const std::vector<Case> cases = {
      {"A中", {'A', 0x4E2D}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"a\xFF"
       "b",
       {'a', 0xFFFD, 'b'}},
      {"\xE4\xB8", {0xFFFD, 0xFFFD}},              // cut short
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong '/'
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
  };
  std::vector<uint32_t> out;
  for (const Case& c : cases) {
    // The same vector is used for all cases, so Decode has to replace its contents; code points
    // left from the case before would break the comparison.
    TextLayout::Decode(c.text, out);
    EXPECT_EQ(out, c.expect) << c.text;
  }
}

TEST_F(TextLayoutTest, ChineseWrapsAtTheBoxWidthAndKeepsPunctuationOnTheLine) {
  TextBox box;
  // 5 * 32 + 4 = 164: five characters take 160 and the spare 4 is too little for a sixth.
  box.width = 5 * 32 + 4;  // five characters of 32 px
  box.wrap = true;
  // Eight characters, the sixth a full-width comma, which may not start a line.
  layout.Layout(*atlas, "你需要找到，车钥匙", 32, box, quads);
  const float skip = atlas->LineSkip(GlyphAtlas::SizeIndexFor(32));
  const std::vector<int> lines = GlyphsPerLine(skip);
  ASSERT_EQ(lines.size(), 2u);
  // Five characters would fit, but then the comma would open line two. The fifth moves down with
  // it, leaving 4 above and 5 below, nine glyphs in all.
  EXPECT_EQ(lines[0], 4) << "the comma pulls the character before it onto the next line";
  EXPECT_EQ(lines[1], 5);
  for (const GlyphQuad& q : quads) EXPECT_LE(q.x1, box.width + 0.5f);
}

TEST_F(TextLayoutTest, LatinWrapsBetweenWordsAndNewlinesAlwaysBreak) {
  TextBox box;
  box.width = 100;
  box.wrap = true;
  layout.Layout(*atlas, "one two three\nfour", 24, box, quads);
  const float skip = atlas->LineSkip(GlyphAtlas::SizeIndexFor(24));
  // Spaces produce no quads, so "one two" counts 6. Without wrapping the first line is 3 + 3 + 5 =
  // 11, and the newline still breaks.
  EXPECT_EQ(GlyphsPerLine(skip), (std::vector<int>{6, 5, 4}));  // "one two" / "three" / "four"
  quads.clear();
  box.wrap = false;
  layout.Layout(*atlas, "one two three\nfour", 24, box, quads);
  EXPECT_EQ(GlyphsPerLine(skip), (std::vector<int>{11, 4}));
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
  struct Case {
    TextAnchor anchor;
    // cx also picks the branch below: 0.5 checks the centre, a negative value the upper left
    // corner and a larger one the lower right.
    float cx, cy;  // expected centre of the ink's bounds as a fraction of the box
  };
  const std::vector<Case> cases = {{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                   {TextAnchor::UpperLeft, -1, -1},
                                   {TextAnchor::LowerRight, 2, 2}};
  for (const Case& c : cases) {
    quads.clear();
    TextBox box{400, 200, c.anchor, false};
    layout.Layout(*atlas, "中文", 40, box, quads);
    ASSERT_FALSE(quads.empty());
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const GlyphQuad& q : quads)
      x0 = std::min(x0, q.x0), x1 = std::max(x1, q.x1), y0 = std::min(y0, q.y0),
      y1 = std::max(y1, q.y1);
    if (c.cx == 0.5f) {
      EXPECT_NEAR((x0 + x1) / 2, 200, 3);
      // The box is 400 by 200, so its centre is (200, 100). The ink's bounds are measured rather
      // than the line's height, hence the wider vertical tolerance.
      EXPECT_NEAR((y0 + y1) / 2, 100, 8);
    } else if (c.cx < 0) {
      EXPECT_LT(x0, 6);
      EXPECT_LT(y0, 12);
    } else {
      EXPECT_GT(x1, 394);
      EXPECT_GT(y1, 180);
    }
  }
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedOncePerSize) {
  layout.Layout(*atlas, "灵敏度灵敏度", 30, TextBox{}, quads);
  // Three distinct characters are in the atlas by now; the repeats in the string add nothing.
  // Reordering them at the same size must leave the count alone, while size 60 adds three more.
  const size_t after = atlas->glyphCount();
  layout.Layout(*atlas, "度敏灵", 30, TextBox{}, quads);
  EXPECT_EQ(atlas->glyphCount(), after);
  layout.Layout(*atlas, "度敏灵", 60, TextBox{}, quads);
  EXPECT_EQ(atlas->glyphCount(), after + 3) << "another raster size has glyphs of its own";
}

TEST(GlyphAtlasIcons, IconCellsLieBelowEveryRowGlyphsUse) {
  GlyphAtlas atlas;
  int y0 = 0, y1 = 0;
  // A new atlas is already dirty before any glyph is drawn, and the range it reports must end
  // above the icon rows. This needs no font.
  ASSERT_TRUE(atlas.TakeDirty(y0, y1));
  EXPECT_LE(y1, GlyphAtlas::kGlyphRows) << "uploads of glyph rows never reach the icons";
  // Shapes are numbered from 1 to kUiIconCount inclusive; 0 stands for no icon.
  for (int shape = 1; shape <= kUiIconCount; ++shape) {
    const Rect cell = GlyphAtlas::IconCell(shape);
    EXPECT_GE(cell.y, GlyphAtlas::kGlyphRows) << UiIconName(shape);
    EXPECT_LE(cell.yMax(), GlyphAtlas::kAtlasSize) << UiIconName(shape);
    EXPECT_LE(cell.xMax(), GlyphAtlas::kAtlasSize) << UiIconName(shape);
  }
  EXPECT_NE(GlyphAtlas::IconCell(1).x, GlyphAtlas::IconCell(2).x);
}

TEST(UiIcons, NamesCompareWithoutCaseAndUnknownOnesArePlain) {
  EXPECT_EQ(UiIconShape("camera"), UiIconShape("Camera"));
  EXPECT_NE(UiIconShape("camera"), 0);
  EXPECT_EQ(UiIconShape(""), 0);
  EXPECT_EQ(UiIconShape("ico_drop"), 0);
  // The round trip also proves the names distinct: if two shapes shared a name, one of them would
  // come back with the other's number.
  for (int shape = 1; shape <= kUiIconCount; ++shape)
    EXPECT_EQ(UiIconShape(UiIconName(shape)), shape);
}

TEST(GlyphAtlasWithoutFont, SaysSoOnceAndLaysOutNothing) {
  // Created before the first Open so that both messages are caught: an empty FontFile and an
  // unreadable path are reported differently.
  LogCapture log;
  GlyphAtlas atlas;
  EXPECT_FALSE(atlas.Open(FontFile{}));
  EXPECT_TRUE(log.HasError("no Chinese font"));
  EXPECT_FALSE(atlas.Open(FontFile{"/nonexistent/font.ttc", 0}));
  EXPECT_TRUE(log.HasError("cannot read the font"));
  TextLayout layout;
  std::vector<GlyphQuad> quads;
  EXPECT_EQ(layout.Layout(atlas, "你好", 20, TextBox{}, quads), 0u);
}

}  // namespace
