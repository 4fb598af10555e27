// Turns what is drawn over or into the 3D view into quads: the UI draw list (rectangles,
// icons, texts, in its order), the immediate-mode labels (GuiBuffer) and the world texts
// (TextMesh). CPU only; the renderer draws the quads.
//
// Use: one painter per renderer, sharing its GlyphAtlas. Nothing is allocated per frame once
// its arrays have grown (a picture name it does not know is logged once, when first seen).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/GuiBuffer.h"
#include "math/Vec.h"
#include "window/SpriteBatch.h"
#include "window/TextLayout.h"

namespace dh {

class GlyphAtlas;
class TextMesh;
class UiDrawList;
struct UiDrawItem;

class OverlayPainter {
 public:
  explicit OverlayPainter(GlyphAtlas& atlas) : atlas_(atlas) {}

  // Items in screen pixels, origin bottom-left, y up.
  void PaintUi(const UiDrawList& list, SpriteBatch& out);
  // Labels with rects in screen pixels from the top-left; `screenHeight` flips them.
  void PaintGui(const GuiBuffer& gui, float screenHeight, SpriteBatch& out);
  // A world text at its object's matrix (column-major), in world units.
  void PaintWorldText(const TextMesh& text, const float model[16], SpriteBatch& out);

  // Text in a screen rectangle (origin bottom-left), turned by `rotation` degrees about `pivot`.
  void PaintText(std::string_view text, float sizePx, const Rect& rect, TextAnchor alignment,
                 bool wrap, Color color, Vec2 pivot, float rotation, SpriteBatch& out);

 private:
  // "rounded" is a panel, not an icon: it fills its rectangle with its corners kept.
  static constexpr int kRoundedPanel = 3;     // UiIconShape("rounded")
  static constexpr float kPanelBorder = 0.2f;  // corner piece, fraction of the shorter side

  int IconFor(std::string_view picture);
  void PaintPanel(const Rect& r, const UiDrawItem& item, SpriteBatch& out);

  GlyphAtlas& atlas_;
  TextLayout layout_;
  std::vector<GlyphQuad> quads_;
  std::vector<std::string> unknownPictures_;
};

}  // namespace dh
