/*
 * Turns a held pointer, or else the keyboard or pad, into one input vector and places the knob to
 * match. Pointer events go through SetFromPointer, and ReadKeys supplies the vector while nothing
 * holds the stick. Both end in SetInput, the single place that changes input_ and moves the knob.
 */
#include "ui/FixedJoystick.h"

#include <cmath>

#include "core/GameObject.h"
#include "core/Input.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"

namespace dh {

DH_REFLECT(FixedJoystick) {
  t.Field("handleRange", &FixedJoystick::handleRange)
      .Field("deadZone", &FixedJoystick::deadZone)
      .Field("handle", &FixedJoystick::handle)
      .Field("keyboard", &FixedJoystick::keyboard);
}

void FixedJoystick::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  if (!handle)
    if (Transform* h = transform().Find("Handle")) handle = h->gameObject().GetComponent<RectTransform>();
}

void FixedJoystick::OnEnable() {
  if (EventSystem* es = world().Get<EventSystem>()) es->AddJoystick(*this);
}

void FixedJoystick::OnDisable() {
  if (EventSystem* es = world().Get<EventSystem>()) es->RemoveJoystick(*this);
  // Forgetting the pointer here makes its later OnPointerUp a no-op, since the ids no longer
  // match.
  pointerId_ = kNoPointer;
  SetInput({});
}

// An unchanged vector returns early and leaves the knob alone. With a base 200 units wide and
// handleRange 1, x = 0.5 puts the knob 50 units right.
void FixedJoystick::SetInput(Vec2 v) {
  if (v == input_) return;
  input_ = v;
  RectTransform* base = gameObject().GetComponent<RectTransform>();
  RectTransform* knob = handle.get();
  if (!base || !knob) return;
  Vec2 half = base->size() * 0.5f;
  knob->SetAnchoredPosition({v.x * half.x * handleRange, v.y * half.y * handleRange});
}

void FixedJoystick::SetFromPointer(Vec2 screenPx) {
  const Canvas* canvas = Canvas::RootCanvasOf(gameObject());
  const RectTransform* base = gameObject().GetComponent<RectTransform>();
  if (!canvas || !base) return;
  Rect r = base->rect();
  Vec2 half{r.width * 0.5f, r.height * 0.5f};
  if (half.x <= 0 || half.y <= 0) return;
  Vec3 local = transform().InverseTransformPoint(canvas->ScreenToWorld(screenPx));
  Vec2 c = r.center();
  Vec2 v{(local.x - c.x) / half.x, (local.y - c.y) / half.y};
  // The length is taken before clamping: an offset of (1.5, 0) has m = 1.5 and becomes (1, 0).
  float m = v.magnitude();
  if (m > 1) v = v / m;
  if (m < deadZone) v = {};
  SetInput(v);
}

void FixedJoystick::OnPointerDown(const PointerEventData& e) {
  if (held()) return;  // a second finger on the base does not take the stick over
  pointerId_ = e.pointerId;
  SetFromPointer(e.position);
}

void FixedJoystick::OnDrag(const PointerEventData& e) {
  if (e.pointerId == pointerId_) SetFromPointer(e.position);
}

void FixedJoystick::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  pointerId_ = kNoPointer;
  SetInput({});
}

void FixedJoystick::ReadKeys(const Input& in) {
  if (held()) return;
  if (!keyboard) {
    SetInput({});
    return;
  }
  auto axis = [&in](Key plus, Key plusAlt, Key minus, Key minusAlt) {
    return (in.GetKey(plus) || in.GetKey(plusAlt) ? 1.0f : 0.0f) - (in.GetKey(minus) || in.GetKey(minusAlt) ? 1.0f : 0.0f);
  };
  Vec2 v{axis(Key::D, Key::Right, Key::A, Key::Left), axis(Key::W, Key::Up, Key::S, Key::Down)};
  // A pad's left stick walks too, its tilt giving the pace; keys held at once win.
  if (v.x == 0 && v.y == 0) v = in.padLeft();
  // W and D together give (1, 1), length about 1.41, scaled to about (0.71, 0.71) so diagonals are
  // no faster.
  float m = v.magnitude();
  SetInput(m > 1 ? v / m : v);
}

}  // namespace dh
