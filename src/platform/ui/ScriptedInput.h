// A scripted source of input for tests and autoplay: fingers, the mouse, the on-screen
// joystick and keys, fed into the World's Input exactly as a window backend feeds it. What is
// fed between two steps takes effect at the next World::step (its input phase).
//
//   ScriptedInput input(world);
//   int id = input.Press({400, 300});      // a finger goes down; its touch id as phones give it
//   world.step(dt);
//   input.Move(id, {450, 300});
//   world.step(dt);
//   input.Release(id);
//   input.SetJoystick({0, 1});             // hold the stick forward with a finger of its own
//   input.TapUi("IcoDropDown");            // press and release on a UI element by name
#pragma once

#include <string_view>

#include "core/Input.h"
#include "math/Vec.h"

namespace dh {

class World;

class ScriptedInput {
 public:
  explicit ScriptedInput(World& world) : world_(world) {}

  // ---- touches (screen pixels, origin bottom-left) ----
  // A new finger; returns its touch id (the smallest free one), or -1 when ten are down.
  int Press(Vec2 screenPx);
  void Move(int touchId, Vec2 screenPx);
  void Release(int touchId);
  // Down and up at one point, both within the next frame.
  void Tap(Vec2 screenPx);

  // ---- the mouse (pointer id -1) ----
  void MousePress(Vec2 screenPx);
  void MouseMove(Vec2 screenPx);
  void MouseRelease(Vec2 screenPx);

  // ---- the on-screen joystick ----
  // Holds the first enabled FixedJoystick at `v` (each axis -1..1) with a finger of its own,
  // pressed at the stick's centre and moved to v times its half size; (0, 0) lifts the finger.
  // False when there is no joystick (or no EventSystem).
  bool SetJoystick(Vec2 v);
  int joystickTouch() const { return joystickTouch_; }

  // ---- keys ----
  void SetKey(Key key, bool down);

  // ---- UI helpers ----
  // The screen centre of the active UI object named `name` (a RectTransform); false when there
  // is none.
  bool ScreenPointOf(std::string_view name, Vec2& out) const;
  // A tap at that centre; false when there is no such object.
  bool TapUi(std::string_view name);

  // Lifts every finger, the mouse and the keys.
  void ReleaseAll();

 private:
  World& world_;
  int joystickTouch_ = -1;
};

}  // namespace dh
