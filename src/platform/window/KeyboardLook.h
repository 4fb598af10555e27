// Desktop convenience: the arrow keys turn the view by dragging the look area (the invisible
// touch field the game reads look deltas from) with a finger of their own, as a thumb would on
// a phone. The finger goes down on a point where the look area is the topmost UI element,
// moves while an arrow is held and lifts when none is (or when the window loses focus).
#pragma once

#include <string>

#include "math/Vec.h"

namespace dh {

class World;

class KeyboardLook {
 public:
  explicit KeyboardLook(World& world) : world_(world) {}

  // Name of the UI object that takes look drags; empty (the default) turns this off.
  void SetLookArea(std::string name) { lookArea_ = std::move(name); }
  bool enabled() const { return !lookArea_.empty(); }
  // Held directions this frame (x: right - left, y: up - down) and the real frame time.
  void Update(Vec2 direction, float dt);
  // The finger was released from outside (focus lost, Input::ReleaseAll).
  void Forget() { touchId_ = -1; }
  bool dragging() const { return touchId_ >= 0; }

  // Drag speed in pixels per second per pixel of screen height (0.35: a third of the screen
  // per second, about 100 degrees per second at the default sensitivity on any screen).
  static constexpr float kSpeed = 0.35f;

 private:
  bool FindPressPoint(Vec2& out) const;
  void Lift();

  World& world_;
  std::string lookArea_;
  int touchId_ = -1;
  Vec2 start_, position_;
};

}  // namespace dh
