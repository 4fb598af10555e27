// The glyphs of the UI font, rasterised once per size with SDL2_ttf and packed into one
// alpha atlas that the renderer keeps as a texture. Text is drawn as one quad per glyph, so a
// string that changes costs nothing but its new layout, and nothing is rendered per frame.
//
// Sizes: glyphs are rasterised at a few fixed pixel sizes (kSizes); text of another size uses
// the next larger one, scaled down (above the largest, it is scaled up).
//
// The bottom kIconRows rows hold the UI icons, one kIconCell square per icon, which the
// renderer draws into the texture once at start as distance fields; glyphs never go there.
//
// Use: Open() once (a missing font logs one line; ready() stays false and text is skipped);
// Get() glyphs while laying out; before drawing, TakeDirty() says which rows of pixels() to
// upload. When the atlas is full it starts over (one log line) and generation() changes.
// Allocates only when a glyph is seen for the first time.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "math/Vec.h"
#include "window/FontFinder.h"

namespace dh {

class GlyphAtlas {
 public:
  static constexpr int kAtlasSize = 2048;  // texels per side
  static constexpr int kIconCell = 128;    // texels per icon square
  static constexpr int kIconsPerRow = kAtlasSize / kIconCell;
  static constexpr int kIconRows = 2;
  static constexpr int kGlyphRows = kAtlasSize - kIconRows * kIconCell;  // rows glyphs may use
  static constexpr int kSizes[] = {12, 16, 20, 24, 28, 32, 40, 48, 64, 80, 96, 128};
  static constexpr int kSizeCount = static_cast<int>(sizeof(kSizes) / sizeof(kSizes[0]));

  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates (v down)
    int x = 0, y = 0;   // ink's top-left from the pen, y down from the line top, px
    int w = 0, h = 0;   // ink size in px (0 for blanks)
    float advance = 0;  // px
  };

  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Opens the font at every raster size.
  bool Open(const FontFile& font);
  bool ready() const { return !faces_.empty(); }

  // Index into kSizes of the raster size used for text of `px` pixels.
  static int SizeIndexFor(float px);
  // The glyph of code point `cp` at size index `s`; a code point the font lacks shows as '?'.
  const Glyph& Get(uint32_t cp, int s);
  float LineSkip(int s) const;  // px between baselines
  float Ascent(int s) const;    // px from the line top to the baseline
  float Kerning(int s, uint32_t prev, uint32_t cp);

  const uint8_t* pixels() const { return pixels_.get(); }
  // Rows [y0, y1) changed since the last call; false when none did.
  bool TakeDirty(int& y0, int& y1);
  uint32_t generation() const { return generation_; }
  // A texture coordinate inside a block of full coverage (solid quads sample it).
  Vec2 solidUv() const { return {1.5f / kAtlasSize, 1.5f / kAtlasSize}; }
  size_t glyphCount() const { return glyphs_.size(); }
  // Texel rectangle (x, y from the top-left, size) of icon `shape` (1..), and its texture
  // coordinates; the cell's outer texels are padding.
  static Rect IconCell(int shape);

 private:
  struct Face;
  bool Rasterise(uint32_t cp, int s, Glyph& out);
  bool Place(int w, int h, int& x, int& y);
  void Reset();

  std::vector<std::unique_ptr<Face>> faces_;  // one per kSizes entry
  std::unordered_map<uint64_t, Glyph> glyphs_;
  struct FreeDeleter {
    void operator()(uint8_t* p) const;
  };
  // calloc'd: the operating system's zero pages stay unused (and out of the process's memory)
  // until glyphs are written into their rows.
  std::unique_ptr<uint8_t[], FreeDeleter> pixels_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  int dirtyY0_ = 0, dirtyY1_ = 0;
  uint32_t generation_ = 0;
  bool ttfInited_ = false;
  bool fullLogged_ = false;
};

}  // namespace dh
