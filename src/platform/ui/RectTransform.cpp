/*
 * Works out where an element's rectangle lies by climbing the parents to a root canvas, and keeps
 * the object's Transform in step with it. Awake turns the loaded layout data into a local position
 * measured against the reference canvas and records the anchor point used. Later calls pass the
 * live parent rectangle to Sync, which shifts the Transform by however far that point has moved
 * since. Position and screen queries sync first, so even const methods here may move the
 * Transform.
 */
#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "ui/Canvas.h"

namespace dh {

namespace {
// UI hierarchies are a few levels deep; past this the layout gives up on a broken tree.
constexpr int kMaxLayoutDepth = 64;

Rect CenteredRect(Vec2 size) { return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}; }

// Screen mapping for an element: through its root canvas, or, for an element not under any
// canvas, as if it were on a default canvas at the world origin.
Vec2 ToScreen(const Canvas* canvas, World& world, Vec3 p) {
  // The canvas does the mapping when there is one; the fallback scales about the origin, so world
  // (0, 0) lands on the middle of the screen and z is dropped.
  if (canvas) return canvas->WorldToScreen(p);
  Vec2 screen{static_cast<float>(world.app().screenWidth()),
              static_cast<float>(world.app().screenHeight())};
  float s = Canvas::ScaleFactorFor(screen, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}, 1);
  return Vec2{p.x, p.y} * s + screen * 0.5f;
}
Vec3 FromScreen(const Canvas* canvas, World& world, Vec2 px) {
  // Exact inverse of ToScreen's fallback: the half screen comes off before the division by the
  // scale. Both must change together, or hit tests would disagree with the reported screen
  // rectangles.
  if (canvas) return canvas->ScreenToWorld(px);
  Vec2 screen{static_cast<float>(world.app().screenWidth()),
              static_cast<float>(world.app().screenHeight())};
  float s = Canvas::ScaleFactorFor(screen, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}, 1);
  Vec2 c = (px - screen * 0.5f) / s;
  return {c.x, c.y, 0};
}
}  // namespace

// Anchors, pivot and sizeDelta are written straight into the component. The position and the two
// offsets are only parked with a flag, because turning them into a local position needs the other
// fields and the parent; Awake does that. A failed read leaves the flag unset.
DH_REFLECT(RectTransform) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .FieldFn("anchoredPosition", [](Component& c, const Json& j, LoadContext& ctx) {
        auto& rt = static_cast<RectTransform&>(c);
        if (!FieldCodec<Vec2>::Read(j, rt.dataAnchored_, ctx)) return false;
        rt.hasDataAnchored_ = true;
        return true;
      })
      .FieldFn("offsetMin", [](Component& c, const Json& j, LoadContext& ctx) {
        auto& rt = static_cast<RectTransform&>(c);
        if (!FieldCodec<Vec2>::Read(j, rt.dataOffsetMin_, ctx)) return false;
        rt.hasDataOffsetMin_ = true;
        return true;
      })
      .FieldFn("offsetMax", [](Component& c, const Json& j, LoadContext& ctx) {
        auto& rt = static_cast<RectTransform&>(c);
        if (!FieldCodec<Vec2>::Read(j, rt.dataOffsetMax_, ctx)) return false;
        rt.hasDataOffsetMax_ = true;
        return true;
      });
}

// With anchors 0 to 1, a parent 1280 wide and sizeDelta.x -40, the width is 1240; pivot 0.5 then
// puts the left edge at -620.
Rect RectTransform::RectIn(const Rect& parent) const {
  Vec2 size{(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x, (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Anchors at x 1 in a 1280 wide centred parent give -640 + 1280 = 640. For a stretched element the
// point lies between the two anchors at the pivot fraction, so changing the pivot moves it too.
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
  Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  return {parent.x + a.x * parent.width, parent.y + a.y * parent.height};
}

Rect RectTransform::LayoutRectOf(const GameObject& go) { return LayoutRectOf(go, false, 0); }

Rect RectTransform::LayoutRectOf(const GameObject& go, bool atReference, int depth) {
  if (depth > kMaxLayoutDepth) return {};
  // Tested before RectTransform, since a root canvas object may carry both and must end the climb
  // here. atReference picks the authored resolution over the current size.
  if (const Canvas* c = go.GetComponent<Canvas>(); c && c->isRootCanvas())
    return CenteredRect(atReference ? c->referenceResolution : c->size());
  if (const RectTransform* rt = go.GetComponent<RectTransform>()) return rt->RectIn(ParentLayoutRect(go, atReference, depth));
  // A plain object has zero size, so its children's anchors all resolve to its origin whatever
  // their fractions.
  return {};
}

Rect RectTransform::ParentLayoutRect(const GameObject& go, bool atReference, int depth) {
  const Transform* p = go.transform().parent();
  if (!p) return CenteredRect({Canvas::kReferenceWidth, Canvas::kReferenceHeight});
  return LayoutRectOf(p->gameObject(), atReference, depth + 1);
}

Rect RectTransform::parentRect() const { return ParentLayoutRect(gameObject(), false, 0); }

Rect RectTransform::rect() const { return RectIn(parentRect()); }

Vec2 RectTransform::size() const {
  Rect r = rect();
  return {r.width, r.height};
}

// Inverse of RectIn for the size. The Transform is left alone, so the rectangle grows or shrinks
// around its pivot.
void RectTransform::SetSize(Vec2 s) {
  Rect p = parentRect();
  sizeDelta = {s.x - (anchorMax.x - anchorMin.x) * p.width, s.y - (anchorMax.y - anchorMin.y) * p.height};
}

void RectTransform::Sync(const Rect& parent) const {
  // A root canvas is the frame of reference itself and never moves with a parent.
  if (const Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) return;
  SyncTo(parent);
}

// Right-anchored example: data position -100 on a 1280 wide canvas gives local x 640 - 100 = 540.
// When the canvas becomes 1600 wide the reference goes from 640 to 800, and x becomes 700, still
// 100 from the edge.
void RectTransform::SyncTo(const Rect& parent) const {
  Vec2 ref = AnchorReference(parent);
  Transform& t = transform();
  if (hasDataAnchored_) {
    Vec3 lp = t.localPosition();
    // Data replaces x and y once and keeps z; clearing the flag lets later moves by code stand.
    t.SetLocalPosition({ref.x + dataAnchored_.x, ref.y + dataAnchored_.y, lp.z});
    hasDataAnchored_ = false;
  } else if (synced_ && ref != lastReference_) {
    // Adds only the reference's movement, so whatever offset code has given the Transform
    // survives.
    Vec3 lp = t.localPosition();
    t.SetLocalPosition({lp.x + ref.x - lastReference_.x, lp.y + ref.y - lastReference_.y, lp.z});
  }
  lastReference_ = ref;
  synced_ = true;
}

void RectTransform::Awake() {
  const Rect reference = ParentLayoutRect(gameObject(), true, 0);
  if (hasDataOffsetMin_ || hasDataOffsetMax_) {
    // Data fields arrive in any order: the corners are resolved once pivot and the rest are in.
    Vec2 ap = dataAnchored_;
    // With just one offset given, the other corner is derived from the anchored position, which is
    // recovered here from the local position when the data has none.
    if (!hasDataAnchored_) {
      Vec3 lp = transform().localPosition();
      Vec2 ref = AnchorReference(reference);
      ap = {lp.x - ref.x, lp.y - ref.y};
    }
    Vec2 lo = hasDataOffsetMin_ ? dataOffsetMin_ : Vec2{ap.x - sizeDelta.x * pivot.x, ap.y - sizeDelta.y * pivot.y};
    Vec2 hi = hasDataOffsetMax_ ? dataOffsetMax_
                                : Vec2{ap.x + sizeDelta.x * (1 - pivot.x), ap.y + sizeDelta.y * (1 - pivot.y)};
    // Offsets (20, 20) and (-20, -80) with a centred pivot give sizeDelta (-40, -100) and anchored
    // position (0, -30).
    sizeDelta = hi - lo;
    dataAnchored_ = {lo.x + sizeDelta.x * pivot.x, lo.y + sizeDelta.y * pivot.y};
    hasDataAnchored_ = true;
    hasDataOffsetMin_ = hasDataOffsetMax_ = false;
  }
  // The data was written for the reference canvas: take the baseline there, so that the
  // first layout on the real screen moves edge-anchored elements to its edges.
  Sync(reference);
}

Vec2 RectTransform::offsetMin() const {
  Vec2 ap = anchoredPosition();
  return {ap.x - sizeDelta.x * pivot.x, ap.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  Vec2 ap = anchoredPosition();
  return {ap.x + sizeDelta.x * (1 - pivot.x), ap.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // The difference must be taken before sizeDelta changes, because offsetMin() reads it. Moving
  // the corner by 10 on a 100 wide element with pivot 0.5 makes it 90 wide and shifts the pivot by
  // 5, which holds the opposite edge still.
  Vec2 d = v - offsetMin();
  Vec2 ap = anchoredPosition();
  sizeDelta = sizeDelta - d;
  SetAnchoredPosition({ap.x + d.x * (1 - pivot.x), ap.y + d.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  Vec2 ap = anchoredPosition();
  sizeDelta = sizeDelta + d;
  // The pivot follows by its own fraction of the change: not at all at pivot 0, fully at pivot 1.
  SetAnchoredPosition({ap.x + d.x * pivot.x, ap.y + d.y * pivot.y});
}

Vec2 RectTransform::anchoredPosition() const {
  Rect p = parentRect();
  Sync(p);
  Vec3 lp = transform().localPosition();
  Vec2 ref = AnchorReference(p);
  return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vec2 ap) {
  Rect p = parentRect();
  // Syncing first uses up any parked data position and pending anchor shift; otherwise the next
  // Sync would apply them on top of the position set here.
  Sync(p);
  Vec2 ref = AnchorReference(p);
  Vec3 lp = transform().localPosition();
  transform().SetLocalPosition({ref.x + ap.x, ref.y + ap.y, lp.z});
}

Rect RectTransform::screenRect() const {
  Sync(parentRect());
  Rect r = rect();
  const Canvas* canvas = Canvas::RootCanvasOf(gameObject());
  const Transform& t = transform();
  const Vec3 corners[4] = {{r.x, r.y, 0}, {r.xMax(), r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}};
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  // All four corners are mapped because rotation can make any of them the extreme; the result is
  // the upright box around them.
  for (const Vec3& c : corners) {
    Vec2 s = ToScreen(canvas, world(), t.TransformPoint(c));
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::screenCenter() const {
  Sync(parentRect());
  Rect r = rect();
  Vec2 c = r.center();
  return ToScreen(Canvas::RootCanvasOf(gameObject()), world(), transform().TransformPoint({c.x, c.y, 0}));
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPx) const {
  Sync(parentRect());
  // The point is taken into local space rather than tested against screenRect(), so the empty
  // corners of a rotated element's bounding box don't count as hits.
  Vec3 local = transform().InverseTransformPoint(FromScreen(Canvas::RootCanvasOf(gameObject()), world(), screenPx));
  return rect().Contains({local.x, local.y});
}

}  // namespace dh
