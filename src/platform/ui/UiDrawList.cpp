/*
 * Flattens the canvas trees into screen-space draw items. Build clears the list and starts a
 * depth-first Visit at each root canvas; Visit works out an object's rectangle, has its enabled
 * graphics append themselves through AddQuad or AddText, and hands the rectangle down to the
 * children. Place converts a local rectangle to pixels, and strings go into one shared buffer that
 * items refer to by offset.
 */
#include "ui/UiDrawList.h"

#include <cmath>

#include "core/GameObject.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/UiParts.h"

namespace dh {

namespace {
constexpr int kMaxDepth = 64;  // UI trees are shallow; a deeper one is broken data
}

UiDrawList::UiDrawList() {
  items_.reserve(256);
  strings_.reserve(8192);
}

void UiDrawList::Clear() {
  items_.clear();
  strings_.clear();
}

uint32_t UiDrawList::Store(std::string_view s) {
  // An offset, not a pointer, because a later append may move the buffer.
  auto offset = static_cast<uint32_t>(strings_.size());
  strings_.append(s.data(), s.size());
  return offset;
}

void UiDrawList::AddQuad(const UiPlacement& at, Color color, std::string_view picture, ObjectId object,
                         const Rect& part) {
  UiDrawItem item;
  item.kind = UiDrawKind::Quad;
  // The same fractions cut both rectangle and picture, so a part is cropped, not squeezed: x 100,
  // width 200 and part {0, 0, 0.5, 1} give x 100, width 100 and the picture's left half.
  item.rect = {at.rect.x + part.x * at.rect.width, at.rect.y + part.y * at.rect.height, part.width * at.rect.width,
               part.height * at.rect.height};
  item.uv = part;
  item.pivot = at.pivot;
  item.rotation = at.rotation;
  item.color = color;
  item.object = object;
  item.strOffset = Store(picture);
  item.strLength = static_cast<uint32_t>(picture.size());
  items_.push_back(item);
}

void UiDrawList::AddText(const UiPlacement& at, std::string_view text, float fontSizePx, Color color, TextAnchor alignment,
                         bool wrap, ObjectId object) {
  UiDrawItem item;
  item.kind = UiDrawKind::Text;
  item.rect = at.rect;
  item.pivot = at.pivot;
  item.rotation = at.rotation;
  item.color = color;
  item.fontSize = fontSizePx;
  item.alignment = alignment;
  item.wrap = wrap;
  item.object = object;
  item.strOffset = Store(text);
  item.strLength = static_cast<uint32_t>(text.size());
  items_.push_back(item);
}

UiPlacement UiDrawList::Place(const Transform& t, const Rect& r, const Canvas& canvas) {
  return Place(t, r, canvas.mapping());
}

UiPlacement UiDrawList::Place(const Transform& t, const Rect& r, const CanvasMapping& canvas) {
  // The element's own axes as seen on screen carry its rotation and scale (its own and its
  // parents'), whatever the hierarchy did to get there. They are measured along the
  // rectangle's own edges, long enough that float rounding of screen positions stays small.
  const float w = r.width != 0 ? r.width : 1, h = r.height != 0 ? r.height : 1;
  Vec2 a = canvas.ToScreen(t.TransformPoint({r.x, r.y, 0}));
  // Screen pixels per local unit along the x edge: a width of 100 seen as 150 pixels gives length
  // 1.5. An edge of zero length is measured over one unit instead.
  Vec2 ex = (canvas.ToScreen(t.TransformPoint({r.x + w, r.y, 0})) - a) / w;
  Vec2 ey = (canvas.ToScreen(t.TransformPoint({r.x, r.y + h, 0})) - a) / h;
  Vec2 p = canvas.ToScreen(t.position());
  float sx = ex.magnitude(), sy = ey.magnitude();
  UiPlacement at;
  at.pivot = p;
  // The direction of the x edge gives the angle: (0, 1.5) is 90 degrees. An element scaled to
  // nothing has no direction and gets 0.
  at.rotation = sx > 0 ? std::atan2(ex.y, ex.x) * Mathf::Rad2Deg : 0;
  at.scaleY = sy;
  // The rectangle is left unrotated and offset from the pivot: pivot x 400, r.x -50 and sx 2 put
  // its left edge at 300.
  at.rect = {p.x + r.x * sx, p.y + r.y * sy, r.width * sx, r.height * sy};
  return at;
}

void UiDrawList::Build(const std::vector<Canvas*>& rootCanvases) {
  Clear();
  for (Canvas* c : rootCanvases) Visit(c->gameObject(), {}, c->mapping(), 0);
}

void UiDrawList::Visit(GameObject& go, const Rect& parentRect, const CanvasMapping& canvas, int depth) {
  if (depth > kMaxDepth) return;
  const UiParts parts = UiParts::Of(go);
  Rect own;
  if (depth == 0) {
    // A root has no parent rectangle to be laid out in.
    own = RectTransform::LayoutRectOf(go);
  } else if (parts.rect) {
    parts.rect->SyncTo(parentRect);
    own = parts.rect->RectIn(parentRect);
  }
  if (parts.graphicCount == 1) {
    // With a single graphic the component walk and its casts are skipped.
    if (parts.graphic->enabled()) parts.graphic->AppendTo(*this, Place(go.transform(), own, canvas));
  } else if (parts.graphicCount > 1) {
    bool placed = false;
    UiPlacement at;
    for (const auto& comp : go.components()) {
      const auto* g = dynamic_cast<const Graphic*>(comp.get());
      if (!g || !g->enabled()) continue;
      if (!placed) {
        // Computed at the first enabled graphic and shared by the rest, since they all fill the
        // same rectangle.
        at = Place(go.transform(), own, canvas);
        placed = true;
      }
      g->AppendTo(*this, at);
    }
  }
  // An inactive child hides its whole subtree. Without a RectTransform, `own` stays empty and the
  // children are laid out in that.
  for (Transform* child : go.transform().children())
    if (child->gameObject().activeSelf()) Visit(child->gameObject(), own, canvas, depth + 1);
}

}  // namespace dh
