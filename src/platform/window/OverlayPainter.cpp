#include "window/OverlayPainter.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "render/TextMesh.h"
#include "ui/UiDrawList.h"
#include "window/GlyphAtlas.h"
#include "window/UiIcons.h"

namespace dh {

namespace {

// Turns screen points about a pivot (degrees counter-clockwise); the identity costs nothing.
struct Turn {
  Vec2 pivot;
  float c = 1, s = 0;
  Turn(Vec2 p, float degrees) : pivot(p) {
    if (degrees != 0) {
      c = std::cos(degrees * Mathf::Deg2Rad);
      s = std::sin(degrees * Mathf::Deg2Rad);
    }
  }
  Vec3 operator()(float x, float y) const {
    if (s == 0 && c == 1) return {x, y, 0};
    const float dx = x - pivot.x, dy = y - pivot.y;
    return {pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c, 0};
  }
};

// Raster size for world text: letters seen up close stay sharp.
constexpr float kWorldTextRasterMin = 64;

}  // namespace

int OverlayPainter::IconFor(std::string_view picture) {
  if (picture.empty()) return 0;
  const int shape = UiIconShape(picture);
  if (shape != 0) return shape;
  for (const std::string& known : unknownPictures_)
    if (known == picture) return 0;
  unknownPictures_.emplace_back(picture);
  Log::Error("ui: no picture named '" + std::string(picture) +
             "' (see window/UiIcons.h for the drawn icons); drawing a plain rectangle");
  return 0;
}

void OverlayPainter::PaintUi(const UiDrawList& list, SpriteBatch& out) {
  const Vec2 solid = atlas_.solidUv();
  for (const UiDrawItem& item : list) {
    if (item.kind == UiDrawKind::Text) {
      PaintText(list.str(item), item.fontSize, item.rect, item.alignment, item.wrap, item.color,
                item.pivot, item.rotation, out);
      continue;
    }
    // A fully transparent picture (a fade at its end, an invisible tap target) changes no
    // pixel: skipping it saves blending it over the whole of its rectangle.
    if (item.color.a <= 0) continue;
    Rect r = item.rect;
    const int shape = IconFor(list.str(item));
    if (shape == kRoundedPanel) {
      PaintPanel(r, item, out);
      continue;
    }
    if (shape != 0) {
      // Icons keep their shape: the largest square centred in the rectangle.
      const float side = std::min(r.width, r.height);
      r = Rect(r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side);
    }
    const Turn turn(item.pivot, item.rotation);
    const Vec3 corners[4] = {turn(r.x, r.yMax()), turn(r.xMax(), r.yMax()), turn(r.xMax(), r.y),
                             turn(r.x, r.y)};
    if (shape == 0) {
      out.AddQuad(corners, solid.x, solid.y, solid.x, solid.y, item.color, 0);
    } else {
      // The icon's square inside its cell, without the padding texel around it.
      const Rect cell = GlyphAtlas::IconCell(shape);
      const float inv = 1.0f / GlyphAtlas::kAtlasSize;
      out.AddQuad(corners, (cell.x + 1) * inv, (cell.y + 1) * inv, (cell.xMax() - 1) * inv,
                  (cell.yMax() - 1) * inv, item.color, 1);
    }
  }
}

void OverlayPainter::PaintPanel(const Rect& r, const UiDrawItem& item, SpriteBatch& out) {
  // Nine pieces: the corners keep the square icon's rounding, the edges and the middle
  // stretch, so a panel of any shape keeps its corners.
  const Rect cell = GlyphAtlas::IconCell(kRoundedPanel);
  const float inv = 1.0f / GlyphAtlas::kAtlasSize;
  const float u0 = (cell.x + 1) * inv, v0 = (cell.y + 1) * inv;
  const float u1 = (cell.xMax() - 1) * inv, v1 = (cell.yMax() - 1) * inv;
  const float bu = (u1 - u0) * kPanelBorder, bv = (v1 - v0) * kPanelBorder;
  const float b = std::min(r.width, r.height) * kPanelBorder;
  const float xs[4] = {r.x, r.x + b, r.xMax() - b, r.xMax()};
  const float ys[4] = {r.yMax(), r.yMax() - b, r.y + b, r.y};  // top first, as v grows down
  const float us[4] = {u0, u0 + bu, u1 - bu, u1};
  const float vs[4] = {v0, v0 + bv, v1 - bv, v1};
  const Turn turn(item.pivot, item.rotation);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const Vec3 corners[4] = {turn(xs[col], ys[row]), turn(xs[col + 1], ys[row]),
                               turn(xs[col + 1], ys[row + 1]), turn(xs[col], ys[row + 1])};
      out.AddQuad(corners, us[col], vs[row], us[col + 1], vs[row + 1], item.color, 1);
    }
}

void OverlayPainter::PaintText(std::string_view text, float sizePx, const Rect& rect,
                               TextAnchor alignment, bool wrap, Color color, Vec2 pivot,
                               float rotation, SpriteBatch& out) {
  if (text.empty() || color.a <= 0) return;
  quads_.clear();
  TextBox box;
  box.width = rect.width;
  box.height = rect.height;
  box.alignment = alignment;
  box.wrap = wrap;
  layout_.Layout(atlas_, text, sizePx, box, quads_);
  const Turn turn(pivot, rotation);
  const float left = rect.x, top = rect.yMax();
  for (const GlyphQuad& q : quads_) {
    const Vec3 corners[4] = {turn(left + q.x0, top - q.y0), turn(left + q.x1, top - q.y0),
                             turn(left + q.x1, top - q.y1), turn(left + q.x0, top - q.y1)};
    out.AddQuad(corners, q.u0, q.v0, q.u1, q.v1, color, 0);
  }
}

void OverlayPainter::PaintGui(const GuiBuffer& gui, float screenHeight, SpriteBatch& out) {
  for (size_t i = 0; i < gui.size(); ++i) {
    const GuiLabel& l = gui[i];
    const Rect r(l.rect.x, screenHeight - l.rect.y - l.rect.height, l.rect.width, l.rect.height);
    PaintText(l.text, static_cast<float>(l.style.fontSize), r, l.style.alignment, false,
              l.style.color, {}, 0, out);
  }
}

void OverlayPainter::PaintWorldText(const TextMesh& t, const float m[16], SpriteBatch& out) {
  if (t.text.empty() || t.fontSize <= 0 || !(t.characterSize > 0) || t.color.a <= 0) return;
  quads_.clear();
  TextBox box;  // a point: the anchor says which point of the text sits at the object
  box.alignment = t.anchor;
  const float raster =
      std::clamp(static_cast<float>(t.fontSize), kWorldTextRasterMin,
                 static_cast<float>(GlyphAtlas::kSizes[GlyphAtlas::kSizeCount - 1]));
  layout_.Layout(atlas_, t.text, raster, box, quads_);
  const float k = t.lineHeight() / raster;  // metres per raster pixel
  auto world = [&](float x, float y) {
    const float lx = x * k, ly = -y * k;
    return Vec3(m[0] * lx + m[4] * ly + m[12], m[1] * lx + m[5] * ly + m[13],
                m[2] * lx + m[6] * ly + m[14]);
  };
  for (const GlyphQuad& q : quads_) {
    const Vec3 corners[4] = {world(q.x0, q.y0), world(q.x1, q.y0), world(q.x1, q.y1),
                             world(q.x0, q.y1)};
    out.AddQuad(corners, q.u0, q.v0, q.u1, q.v1, t.color, 0);
  }
}

}  // namespace dh
