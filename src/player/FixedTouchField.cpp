/*
 * Measures how far one pointer moves between frames. The pointer callbacks record only which
 * pointer is down and where it landed; Update then compares the current position with the one kept
 * from the frame before.
 */
#include "player/FixedTouchField.h"

#include "core/Input.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "ui/Image.h"

namespace duskhouse {

DH_REFLECT(FixedTouchField) { t.Field("TimeLeft", &FixedTouchField::TimeLeft); }

void FixedTouchField::Start() {
  // Invisible, but still hit by pointers (a transparent graphic keeps its raycast target).
  if (auto* image = gameObject().GetComponent<dh::Image>()) image->color.a = 0;
}

void FixedTouchField::OnPointerDown(const dh::PointerEventData& e) {
  Pressed = true;
  PointerId = e.pointerId;
  // Starting at the press point keeps the first delta from spanning the gap since the previous
  // drag.
  PointerOld = e.position;
}

void FixedTouchField::OnPointerUp(const dh::PointerEventData& /*e*/) { Pressed = false; }

void FixedTouchField::Update() {
  if (!Pressed) {
    TouchDist = {};
    return;
  }
  const dh::Input& input = world().input();
  dh::Vec2 position = input.mousePosition();
  if (PointerId >= 0)
    if (const dh::Touch* touch = input.FindTouch(PointerId)) position = touch->position;
  // With the old position (100, 50) and the new one (112, 47), this gives (12, -3).
  TouchDist = position - PointerOld;
  PointerOld = position;
}

}  // namespace duskhouse
