/*
 * Rasterises glyphs on first use into one 8-bit coverage bitmap and remembers where each lies. Get
 * looks up size and code point; on a miss Rasterise draws the glyph, Place finds room for it on a
 * shelf, and the touched rows widen a dirty range that TakeDirty hands out once for upload. When
 * room runs out, Reset empties bitmap and cache and raises generation_, so texture coordinates
 * taken earlier no longer hold. Until Open has succeeded, Get returns an empty glyph and the
 * metrics are 0.
 */
#include "window/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/Log.h"
#include "window/UiIcons.h"

namespace dh {

struct GlyphAtlas::Face {
  TTF_Font* font = nullptr;
  float lineSkip = 0;
  float ascent = 0;
  ~Face() {
    if (font) TTF_CloseFont(font);
  }
};

namespace {
constexpr int kPad = 1;         // empty texels around each glyph, so filtering does not bleed
constexpr int kSolidBlock = 4;  // full-coverage block at the atlas origin
constexpr uint32_t kMissing = '?';
}  // namespace

static_assert(GlyphAtlas::kIconsPerRow * GlyphAtlas::kIconRows >= kUiIconCount,
              "room for every icon");

Rect GlyphAtlas::IconCell(int shape) {
  // Shapes count from 1, so shape 1 takes cell 0. The cells begin at row kGlyphRows, below the
  // bitmap kept here, which is why Reset does not disturb them.
  const int i = shape - 1;
  return Rect(static_cast<float>((i % kIconsPerRow) * kIconCell),
              static_cast<float>(kGlyphRows + (i / kIconsPerRow) * kIconCell),
              static_cast<float>(kIconCell), static_cast<float>(kIconCell));
}

void GlyphAtlas::FreeDeleter::operator()(uint8_t* p) const { std::free(p); }

GlyphAtlas::GlyphAtlas() {
  glyphs_.reserve(4096);
  Reset();
}

GlyphAtlas::~GlyphAtlas() {
  // Fonts must be closed while SDL_ttf is still running, and TTF_Quit is called only if Open
  // started the library.
  faces_.clear();
  if (ttfInited_) TTF_Quit();
}

bool GlyphAtlas::Open(const FontFile& font) {
  if (font.path.empty()) {
    Log::Error(
        "text: no Chinese font found through fontconfig (install fonts-wqy-microhei); texts are "
        "not drawn");
    return false;
  }
  if (FILE* probe = std::fopen(font.path.c_str(), "rb")) {
    std::fclose(probe);
  } else {
    Log::Error("text: cannot read the font " + font.path + "; texts are not drawn");
    return false;
  }
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      Log::Error(std::string("text: SDL_ttf does not start (") + TTF_GetError() +
                 "); texts are not drawn");
      return false;
    }
    ttfInited_ = true;
  }
  // Each size reads the file as it needs glyphs (FreeType streams it), so the 5 MB of a CJK
  // font are not held in memory.
  std::vector<std::unique_ptr<Face>> faces;
  // The faces gather in a local vector, so a failure at any size closes those already opened and
  // leaves faces_ unchanged.
  for (int s = 0; s < kSizeCount; ++s) {
    auto face = std::make_unique<Face>();
    face->font = TTF_OpenFontIndex(font.path.c_str(), kSizes[s], font.faceIndex);
    if (!face->font) {
      Log::Error("text: the font " + font.path + " does not open (" + TTF_GetError() +
                 "); texts are not drawn");
      return false;
    }
    TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
    face->lineSkip = static_cast<float>(TTF_FontLineSkip(face->font));
    face->ascent = static_cast<float>(TTF_FontAscent(face->font));
    faces.push_back(std::move(face));
  }
  faces_ = std::move(faces);
  return true;
}

int GlyphAtlas::SizeIndexFor(float px) {
  // Takes the first size that is not smaller than px, which needs kSizes in ascending order; the
  // 0.01 absorbs float rounding. Anything larger gets the last size.
  for (int s = 0; s < kSizeCount; ++s)
    if (px <= static_cast<float>(kSizes[s]) + 0.01f) return s;
  return kSizeCount - 1;
}

float GlyphAtlas::LineSkip(int s) const {
  return ready() ? faces_[static_cast<size_t>(s)]->lineSkip : 0;
}
float GlyphAtlas::Ascent(int s) const {
  return ready() ? faces_[static_cast<size_t>(s)]->ascent : 0;
}

float GlyphAtlas::Kerning(int s, uint32_t prev, uint32_t cp) {
  if (!ready() || prev == 0) return 0;
  return static_cast<float>(
      TTF_GetFontKerningSizeGlyphs32(faces_[static_cast<size_t>(s)]->font, prev, cp));
}

void GlyphAtlas::Reset() {
  glyphs_.clear();
  // Fresh zero pages rather than clearing the old ones: rows no glyph uses cost no memory.
  pixels_.reset();
  pixels_.reset(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(kAtlasSize) * kGlyphRows, 1)));
  if (!pixels_) throw std::bad_alloc();
  for (int y = 0; y < kSolidBlock; ++y)
    std::memset(&pixels_[static_cast<size_t>(y) * kAtlasSize], 255, kSolidBlock);
  // The first shelf starts at x = 5, past the 4-texel solid block and its padding.
  shelfX_ = kSolidBlock + kPad;
  shelfY_ = 0;
  shelfH_ = kSolidBlock;
  // Only rows that hold something are uploaded (with the empty rows around each glyph, which
  // filtering reads): the texture's other rows are never sampled, so they need no upload.
  dirtyY0_ = 0;
  dirtyY1_ = kSolidBlock + kPad;
  ++generation_;
}

bool GlyphAtlas::TakeDirty(int& y0, int& y1) {
  if (dirtyY1_ <= dirtyY0_) return false;
  y0 = dirtyY0_;
  y1 = dirtyY1_;
  // An inverted range means nothing is dirty, and the next min and max replace both ends.
  dirtyY0_ = kGlyphRows;
  dirtyY1_ = 0;
  return true;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w + kPad > kAtlasSize || h + kPad > kGlyphRows) return false;
  // A full shelf 30 texels high at y = 0 puts the next one at y = 31. The move stays even if the
  // height check below fails; Get then resets everything.
  if (shelfX_ + w + kPad > kAtlasSize) {  // next shelf
    shelfY_ += shelfH_ + kPad;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + h + kPad > kGlyphRows) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPad;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

bool GlyphAtlas::Rasterise(uint32_t cp, int s, Glyph& out) {
  TTF_Font* font = faces_[static_cast<size_t>(s)]->font;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
  out = Glyph();
  out.advance = static_cast<float>(advance);
  SDL_Surface* surf = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (!surf) return true;  // a blank (space): advance only
  SDL_Surface* argb = surf->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surf
                          : SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) {
    SDL_FreeSurface(surf);
    return true;
  }
  // The surface spans the line height from its top and starts at the pen (or at the ink when
  // the glyph reaches left of the pen); keep only the rows and columns with ink.
  auto alpha = [&](int x, int y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        y * argb->pitch);
    return static_cast<uint8_t>(row[x] >> 24);
  };
  // The box starts inverted, so a glyph without ink leaves x1 at -1, takes no atlas space and
  // keeps just its advance.
  int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      if (alpha(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= x0) {
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    int ax = 0, ay = 0;
    if (!Place(w, h, ax, ay)) {
      if (argb != surf) SDL_FreeSurface(argb);
      SDL_FreeSurface(surf);
      return false;
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixels_[static_cast<size_t>(ay + y) * kAtlasSize + static_cast<size_t>(ax + x)] =
            alpha(x0 + x, y0 + y);
    dirtyY0_ = std::min(dirtyY0_, std::max(0, ay - kPad));
    dirtyY1_ = std::max(dirtyY1_, std::min(kGlyphRows, ay + h + kPad));
    // One divisor serves u and v, so the texture must be kAtlasSize high as well as wide, not just
    // kGlyphRows.
    const float inv = 1.0f / kAtlasSize;
    out.u0 = static_cast<float>(ax) * inv;
    out.v0 = static_cast<float>(ay) * inv;
    out.u1 = static_cast<float>(ax + w) * inv;
    out.v1 = static_cast<float>(ay + h) * inv;
    // With minx = -2 the surface starts 2 left of the pen, so ink in column 0 gives x = -2; with
    // minx = 3 it starts at the pen and ink in column 3 gives 3.
    out.x = std::min(0, minx) + x0;
    out.y = y0;
    out.w = w;
    out.h = h;
  }
  if (argb != surf) SDL_FreeSurface(argb);
  SDL_FreeSurface(surf);
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(uint32_t cp, int s) {
  static const Glyph kNone;
  if (!ready()) return kNone;
  s = std::clamp(s, 0, kSizeCount - 1);
  // The size sits above the 32 bits of the code point: size 2 with 0x41 gives 0x200000041.
  const uint64_t key = (static_cast<uint64_t>(s) << 32) | cp;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  TTF_Font* font = faces_[static_cast<size_t>(s)]->font;
  // Exempting kMissing ends the recursion when the font lacks that glyph too. The substitute is
  // stored under the requested key, so the font is asked once until the next Reset.
  if (cp != kMissing && !TTF_GlyphIsProvided32(font, cp)) {
    const Glyph& missing = Get(kMissing, s);
    return glyphs_.emplace(key, missing).first->second;
  }
  Glyph g;
  if (!Rasterise(cp, s, g)) {
    if (!fullLogged_) {
      Log::Error(
          "text: the glyph atlas is full; starting it over (more sizes or characters than it "
          "holds)");
      fullLogged_ = true;
    }
    // Reset also drops the cached glyphs, so references returned earlier end here. If the retry
    // fails as well, an empty glyph is cached, which keeps the same character from clearing the
    // atlas on each call.
    Reset();
    if (!Rasterise(cp, s, g)) g = Glyph();
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace dh
