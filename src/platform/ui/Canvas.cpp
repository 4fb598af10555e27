/*
 * Converts between screen pixels, canvas units and world points, using one scale factor that
 * ScaleFactorFor derives from the screen size. The conversions ask the Application for that size
 * on each call and store nothing, while mapping takes a snapshot for many points in a row. An
 * enabled canvas is registered with the world's EventSystem, if there is one, and removed when
 * disabled.
 */
#include "ui/Canvas.h"

#include <cmath>

#include "core/GameObject.h"
#include "core/Reflect.h"
#include "core/Transform.h"
#include "core/World.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"

namespace dh {

DH_REFLECT(Canvas) {
  t.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactorFor(Vec2 screenPx, Vec2 reference, float match) {
  // Written as a negated comparison so that NaN falls back to the default too, along with zero and
  // negative sizes.
  if (!(reference.x > 0) || !(reference.y > 0)) reference = {kReferenceWidth, kReferenceHeight};
  // The floor of one pixel keeps the logarithm finite when the screen size is reported as zero.
  float w = std::log2(std::fmax(screenPx.x, 1.0f) / reference.x);
  float h = std::log2(std::fmax(screenPx.y, 1.0f) / reference.y);
  // Blending the logarithms averages ratios, not differences. A 2560x720 screen against 1280x720
  // gives w = 1 and h = 0, so match 0.5 yields about 1.41 and match 1 yields 1.
  return std::exp2(Mathf::LerpUnclamped(w, h, Mathf::Clamp01(match)));
}

Vec2 Canvas::screenSize() const {
  const Application& app = world().app();
  return {static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight())};
}

float Canvas::scaleFactor() const { return ScaleFactorFor(screenSize(), referenceResolution, matchWidthOrHeight); }

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

// On a 1920x1080 screen with the default settings the scale is 1.5, so the top-right corner
// becomes (960, 540) / 1.5 = (640, 360).
Vec2 Canvas::ScreenToCanvas(Vec2 screenPx) const { return (screenPx - screenSize() * 0.5f) / scaleFactor(); }

Vec2 Canvas::CanvasToScreen(Vec2 canvasUnits) const { return canvasUnits * scaleFactor() + screenSize() * 0.5f; }

Vec2 CanvasMapping::ToScreen(Vec3 world) const {
  // For a canvas at the origin the inverse transform would return the point unchanged, so it is
  // skipped.
  Vec3 local = plain ? world : transform->InverseTransformPoint(world);
  return {local.x * scale + half.x, local.y * scale + half.y};
}

CanvasMapping Canvas::mapping() const {
  CanvasMapping m;
  Vec2 screen = screenSize();
  m.scale = ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
  m.half = screen * 0.5f;
  m.transform = &transform();
  const Transform& t = transform();
  // The test is exact, and a parent rules it out even if that parent is at the origin; a canvas
  // that fails it just takes the slower path through the transform.
  m.plain = !t.parent() && t.localPosition() == Vec3{} && t.localRotation() == Quat{} && t.localScale() == Vec3::one();
  return m;
}

Vec2 Canvas::WorldToScreen(Vec3 worldPoint) const {
  Vec3 local = transform().InverseTransformPoint(worldPoint);
  return CanvasToScreen({local.x, local.y});
}

Vec3 Canvas::ScreenToWorld(Vec2 screenPx) const {
  Vec2 c = ScreenToCanvas(screenPx);
  return transform().TransformPoint({c.x, c.y, 0});
}

bool Canvas::isRootCanvas() const {
  const Transform* p = transform().parent();
  // The search starts at the parent, because from this object it would always find this canvas.
  return !p || !RootCanvasOf(p->gameObject());
}

Canvas* Canvas::RootCanvasOf(const GameObject& go) {
  Canvas* found = nullptr;
  // UI trees are shallow; the cap only guards against a broken hierarchy.
  int depth = 0;
  // The walk does not stop at the first match: each Canvas higher up replaces the one found
  // before, which leaves the outermost.
  for (const Transform* t = &go.transform(); t && depth < 256; t = t->parent(), ++depth)
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

void Canvas::Awake() {
  // A RectTransform that is already there keeps its own anchors and size.
  if (gameObject().GetComponent<RectTransform>()) return;
  RectTransform* rt = gameObject().AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
}

void Canvas::OnEnable() {
  if (EventSystem* es = world().Get<EventSystem>()) es->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (EventSystem* es = world().Get<EventSystem>()) es->RemoveCanvas(*this);
}

}  // namespace dh
