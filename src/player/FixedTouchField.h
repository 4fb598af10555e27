// The look area "TouchField": an invisible UI rectangle over the screen behind the buttons. The
// finger that presses it drives the view until it lifts, wherever it slides meanwhile (over
// buttons too); TouchDist is that finger's movement since the last frame, in screen pixels.
//
// The finger is followed by its touch id. Touch ids stay with their finger, while positions in
// the touch list shift when another finger lifts, so a lookup by list index would jump the
// view to a different finger. The mouse (pointer -1) is read as the mouse; a touch that is no
// longer in contact falls back to the mouse position, as a press made with the mouse does.
// Data: {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "FixedTouchField"}
#pragma once

#include "core/Component.h"
#include "math/Vec.h"
#include "ui/PointerHandler.h"

namespace duskhouse {

class FixedTouchField : public dh::Component, public dh::PointerHandler {
  DH_COMPONENT(FixedTouchField, Component)
 public:
  dh::Vec2 TouchDist;   // pixels moved since the last frame; (0, 0) when not pressed
  dh::Vec2 PointerOld;  // the finger's position last frame, screen pixels
  int PointerId = 0;    // the pressing pointer: a touch id, or -1 for the mouse
  bool Pressed = false;
  float TimeLeft = 5;  // kept for the data; nothing counts it down

  void Start() override;
  void Update() override;
  void OnPointerDown(const dh::PointerEventData& e) override;
  void OnPointerUp(const dh::PointerEventData& e) override;
};

}  // namespace duskhouse
