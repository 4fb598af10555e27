// What a UI element implements to hear pointers (touches and the mouse) from the EventSystem.
//
// A component inherits PointerHandler next to Component:
//   class LookArea : public dh::Component, public dh::PointerHandler { ... };
// The EventSystem finds the handler on the topmost raycast target under the pointer or on its
// nearest ancestor, and only while the component is enabled on an active object.
// Delivery rules:
//   OnPointerEnter the pointer came over this element: a touch as it goes down or slides on
//                  to it, the mouse as it hovers (buttons down or not);
//   OnPointerDown  the pointer went down over this element;
//   OnDrag         the pointer that pressed this element moved (wherever it now is);
//   OnPointerUp    that pointer was released (wherever it now is);
//   OnPointerClick it was released over the same element it pressed (after OnPointerUp);
//   OnPointerExit  the pointer left it: a touch as it slides off or lifts, the mouse as it
//                  moves away; also once it was disabled under the pointer (noticed at the
//                  pointer's next update), so that enters and exits pair as downs and ups do.
// Each pointer id is tracked on its own: a thumb on the joystick and a finger on the look
// area reach their own handlers. Handlers may create, move and destroy objects freely.
#pragma once

#include "math/Vec.h"

namespace dh {

struct PointerEventData {
  int pointerId = 0;    // touch id (0, 1, ...) or -1 for the mouse
  Vec2 position;        // screen pixels, origin bottom-left
  Vec2 delta;           // pixels moved since the previous event of this pointer
  Vec2 pressPosition;   // where this pointer went down, screen pixels
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& /*e*/) {}
  virtual void OnPointerDown(const PointerEventData& /*e*/) {}
  virtual void OnDrag(const PointerEventData& /*e*/) {}
  virtual void OnPointerUp(const PointerEventData& /*e*/) {}
  virtual void OnPointerClick(const PointerEventData& /*e*/) {}
  virtual void OnPointerExit(const PointerEventData& /*e*/) {}
};

}  // namespace dh
