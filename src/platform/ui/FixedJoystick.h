// The on-screen stick that walks the player. Its own rectangle is the stick's base; the knob
// (`handle`, by default the child named "Handle", anchored at the base's centre) follows the
// finger within the base.
//
// The input vector is the finger's offset from the base's centre divided by the base's half
// size, clamped to length 1: x (Horizontal) and y (Vertical) each in -1..1, (0, 0) when no
// finger holds the stick. Only the pointer that pressed the stick drives it, so other fingers
// can look and tap meanwhile. As a desktop convenience, while no pointer holds it the
// keyboard's WASD / arrow keys push the stick (when `keyboard` is on).
// Data: {"type":"FixedJoystick","handleRange":1,"deadZone":0,"handle":"Fixed Joystick/Handle"}
#pragma once

#include "core/Component.h"
#include "core/Ref.h"
#include "math/Vec.h"
#include "ui/PointerHandler.h"

namespace dh {

class Input;
class RectTransform;

class FixedJoystick : public Component, public PointerHandler {
  DH_COMPONENT(FixedJoystick, Component)
 public:
  float handleRange = 1;  // how far the knob travels, as a fraction of the base's half size
  float deadZone = 0;     // input lengths below this read as 0 (0..1)
  Ref<RectTransform> handle;
  bool keyboard = true;

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vec2 Direction() const { return input_; }
  // Whether a pointer holds the stick, and which (touch id, or -1 for the mouse).
  bool held() const { return pointerId_ != kNoPointer; }
  int pointerId() const { return pointerId_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

  // Called by the EventSystem once per frame, before pointer events: the keyboard fallback.
  void ReadKeys(const Input& input);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr int kNoPointer = -1000;
  void SetFromPointer(Vec2 screenPx);
  void SetInput(Vec2 v);

  Vec2 input_;
  int pointerId_ = kNoPointer;
};

}  // namespace dh
