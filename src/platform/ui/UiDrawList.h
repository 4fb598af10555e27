// What the UI looks like this frame, as a flat list of screen-space items for the renderer.
//
// Items come in drawing order: root canvases by sortingOrder, then each canvas depth-first in
// hierarchy order (a parent before its children, earlier siblings first), so that later items
// are drawn over earlier ones. Everything is in screen pixels with the origin at the
// bottom-left corner, y up (as Input reports pointers); the renderer flips to its own space.
//
// Use (the renderer, in its Render phase):
//   if (EventSystem* ui = world.Get<EventSystem>())
//     for (const UiDrawItem& item : ui->drawList()) ...   // built once per frame on demand
// Texts and picture names live in the list's own buffer: the views it hands out stay valid
// until the list is built again (the next frame). After the first frames the list allocates
// nothing: its buffers are cleared and refilled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/GuiBuffer.h"
#include "core/Ref.h"
#include "math/Vec.h"

namespace dh {

class Canvas;
struct CanvasMapping;
class GameObject;
class Transform;

enum class UiDrawKind : uint8_t {
  Quad,  // a rectangle filled with `color`, or with a picture tinted by it
  Text,  // a run of UTF-8 text laid out inside `rect`
};

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Quad;
  Rect rect;            // screen pixels, before rotation
  Rect uv{0, 0, 1, 1};  // Quad: the part of the picture shown in `rect` (a filled meter shows part)
  Vec2 pivot;           // screen pixels: the point `rotation` turns the item about
  float rotation = 0;   // degrees, counter-clockwise on screen
  Color color;          // straight (not premultiplied) alpha, 0..1
  float fontSize = 0;   // Text: pixels, after canvas scaling
  TextAnchor alignment = TextAnchor::UpperLeft;  // Text
  bool wrap = true;     // Text: break lines at the rect's width
  ObjectId object;      // the GameObject this item draws
  uint32_t strOffset = 0, strLength = 0;  // Quad: picture name ("" = plain colour); Text: text
};

// Where an element lands on screen: its rectangle, pivot, turn and pixels per canvas unit.
struct UiPlacement {
  Rect rect;
  Vec2 pivot;
  float rotation = 0;
  float scaleY = 1;  // screen pixels per unit of the element's own height (font scaling)
};

class UiDrawList {
 public:
  UiDrawList();

  void Clear();
  // `part`: the fractions of the placed rectangle (and of the picture) to draw.
  void AddQuad(const UiPlacement& at, Color color, std::string_view picture, ObjectId object,
               const Rect& part = {0, 0, 1, 1});
  void AddText(const UiPlacement& at, std::string_view text, float fontSizePx, Color color, TextAnchor alignment,
               bool wrap, ObjectId object);

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const UiDrawItem& operator[](size_t i) const { return items_[i]; }
  std::vector<UiDrawItem>::const_iterator begin() const { return items_.begin(); }
  std::vector<UiDrawItem>::const_iterator end() const { return items_.end(); }
  // The text of a Text item, or the picture name of a Quad.
  std::string_view str(const UiDrawItem& item) const { return std::string_view(strings_).substr(item.strOffset, item.strLength); }

  // Rebuilds the list from root canvases in drawing order (EventSystem keeps them sorted).
  void Build(const std::vector<Canvas*>& rootCanvases);

  // Screen placement of `localRect` (in the space of `t`) drawn through `canvas`.
  static UiPlacement Place(const Transform& t, const Rect& localRect, const Canvas& canvas);
  static UiPlacement Place(const Transform& t, const Rect& localRect, const CanvasMapping& canvas);

 private:
  void Visit(GameObject& go, const Rect& parentRect, const CanvasMapping& canvas, int depth);
  uint32_t Store(std::string_view s);

  std::vector<UiDrawItem> items_;
  std::string strings_;
};

}  // namespace dh
