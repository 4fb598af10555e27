// Pictures turned into quads: icons keep their square, the rounded panel fills its rectangle.
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/UiDrawList.h"
#include "window/GlyphAtlas.h"
#include "window/OverlayPainter.h"
#include "window/SpriteBatch.h"

using namespace dh;

namespace {

// Starts inside out, so the first vertex replaces all four edges. With no vertices x0 stays above
// x1, which fails the width checks.
struct Bounds {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Runs one picture through the draw list and the painter, then measures the vertices that reach
// the batch. The quad count comes back through `quads`, which must not be null.
Bounds Paint(const char* picture, Rect rect, size_t* quads) {
  GlyphAtlas atlas;  // icons need no font
  OverlayPainter painter(atlas);
  UiDrawList list;
  list.AddQuad({rect, {rect.x + rect.width / 2, rect.y + rect.height / 2}}, Color(1, 1, 1, 1),
               picture, ObjectId{});
  SpriteBatch batch;
  painter.PaintUi(list, batch);
  Bounds b;
  for (const SpriteVertex& v : batch.vertices()) {
    b.x0 = std::min(b.x0, v.x);
    b.y0 = std::min(b.y0, v.y);
    b.x1 = std::max(b.x1, v.x);
    b.y1 = std::max(b.y1, v.y);
  }
  *quads = batch.quadCount();
  return b;
}

TEST(OverlayPainter, TheRoundedPanelFillsAWideRectangleAndAnIconStaysSquare) {
  const Rect notice(200, 500, 880, 150);  // the notice box's shape
  size_t quads = 0;
  Bounds panel = Paint("rounded", notice, &quads);
  // A three by three grid: four corners, four edges and one middle.
  EXPECT_EQ(quads, 9u) << "corners, edges and middle";
  EXPECT_FLOAT_EQ(panel.x0, 200);
  // 200 + 880; the bottom edge below is likewise 500 + 150 = 650.
  EXPECT_FLOAT_EQ(panel.x1, 1080);
  EXPECT_FLOAT_EQ(panel.y0, 500);
  EXPECT_FLOAT_EQ(panel.y1, 650);

  Bounds gear = Paint("gear", notice, &quads);
  EXPECT_EQ(quads, 1u);
  EXPECT_FLOAT_EQ(gear.x1 - gear.x0, 150) << "the largest square in the rectangle";
  // The 150-pixel square is centred: (880 - 150) / 2 = 365 is left on each side, so it runs from x
  // 565 to 715.
  EXPECT_FLOAT_EQ(gear.x0, 200 + (880 - 150) / 2.0f);
}

}  // namespace
