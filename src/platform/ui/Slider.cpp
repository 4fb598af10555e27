/*
 * Keeps a number inside a range and lets the pointer move it. Presses and drags pass through
 * SetFromPointer and SetNormalizedValue to SetValue, which clamps, re-anchors the fill and handle,
 * and then notifies. Awake and SetValueWithoutNotify share the clamp and the redraw but notify
 * nobody.
 */
#include "ui/Slider.h"

#include <charconv>
#include <cmath>

#include "core/GameObject.h"
#include "core/Reflect.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace dh {

DH_REFLECT(Slider) {
  t.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Op("SetValue", &Slider::SetValue);
}

float Slider::Clamped(float v) const {
  // The ends may be given in reverse (minValue above maxValue), while the clamp needs them
  // ordered.
  float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  // NaN and both infinities become the lower end.
  if (!std::isfinite(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  float span = maxValue - minValue;
  // A range of no width would divide by zero. A reversed one works: from 10 to 0, the value 7.5
  // gives -2.5 / -10 = 0.25.
  return std::fabs(span) < 1e-12f ? 0 : Mathf::Clamp01((value_ - minValue) / span);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamped(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float next = Clamped(v);
  // Compared after clamping, so dragging on past an end notifies once, not on every move.
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value_);
  // to_chars writes no terminating zero, so the length comes from res.ptr.
  InvokeWithValue(onValueChanged, std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
  for (const auto& fn : valueListeners_) fn(value_);
}

void Slider::Awake() {
  value_ = Clamped(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::SetFromPointer(Vec2 screenPx) {
  const Canvas* canvas = Canvas::RootCanvasOf(gameObject());
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!canvas || !rt) return;
  Rect r = rt->rect();
  if (r.width <= 0) return;
  Vec3 local = transform().InverseTransformPoint(canvas->ScreenToWorld(screenPx));
  // r.x is the left edge in local space: with r.x = -100 and width 200, local.x = 50 gives 0.75.
  SetNormalizedValue(Mathf::Clamp01((local.x - r.x) / r.width));
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace dh
