// Lays UTF-8 text out as glyph quads: lines broken at "\n" and, when wrapping, at the box's
// width (between words, and between any two Chinese characters except before closing
// punctuation), aligned in the box by a TextAnchor.
//
// Coordinates are pixels in the box's own space: origin at the box's top-left, x right, y
// down. A box of size 0 makes the anchor a point (world text): UpperLeft puts the text's
// top-left corner there, MiddleCenter its centre.
//
// Use: one TextLayout per renderer; Layout() appends quads to a caller's array. Its scratch
// arrays are members, so after the first frames it allocates nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/GuiBuffer.h"
#include "window/GlyphAtlas.h"

namespace dh {

struct GlyphQuad {
  float x0, y0, x1, y1;  // px, y down
  float u0, v0, u1, v1;
};

struct TextBox {
  float width = 0, height = 0;  // px; 0 width never wraps
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = false;
};

class TextLayout {
 public:
  // Appends the quads of `text` drawn `sizePx` pixels high. Returns the number appended.
  size_t Layout(GlyphAtlas& atlas, std::string_view text, float sizePx, const TextBox& box,
                std::vector<GlyphQuad>& out);

  // Size of the laid-out block of the last Layout() call, px.
  float lastWidth() const { return lastWidth_; }
  float lastHeight() const { return lastHeight_; }

  // Decodes UTF-8 (invalid bytes read as U+FFFD). Exposed for tests.
  static void Decode(std::string_view text, std::vector<uint32_t>& out);
  // Whether a line may break between `prev` and `cp` (not counting spaces, handled apart).
  static bool BreakBetween(uint32_t prev, uint32_t cp);

 private:
  struct Line {
    uint32_t first, end;  // code points [first, end)
    float width;
  };
  std::vector<uint32_t> cps_;
  std::vector<float> advances_;  // px, scaled
  std::vector<float> kerning_;   // px before each code point, against the one before it
  std::vector<Line> lines_;
  float lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace dh
