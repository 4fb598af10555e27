/*
 * Passes scripted touches, mouse moves and keys to the World's Input, and builds joystick holds
 * and taps on named UI objects from them. The one piece of state is the id of the finger holding
 * the joystick, which has to be forgotten whenever that finger is lifted.
 */
#include "ui/ScriptedInput.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "ui/EventSystem.h"
#include "ui/FixedJoystick.h"
#include "ui/RectTransform.h"

namespace dh {

int ScriptedInput::Press(Vec2 screenPx) { return world_.input().TouchDown(screenPx); }

void ScriptedInput::Move(int touchId, Vec2 screenPx) { world_.input().TouchMove(touchId, screenPx); }

void ScriptedInput::Release(int touchId) {
  // Ids are reused, so a stale one could later steer somebody else's finger.
  if (touchId == joystickTouch_) joystickTouch_ = -1;
  world_.input().TouchUp(touchId);
}

void ScriptedInput::Tap(Vec2 screenPx) {
  int id = Press(screenPx);
  if (id >= 0) Release(id);
}

void ScriptedInput::MousePress(Vec2 screenPx) {
  // The pointer is moved first, so that the button changes with the pointer already in place.
  world_.input().MouseMove(screenPx);
  world_.input().MouseDown(screenPx);
}

void ScriptedInput::MouseMove(Vec2 screenPx) { world_.input().MouseMove(screenPx); }

void ScriptedInput::MouseRelease(Vec2 screenPx) {
  world_.input().MouseMove(screenPx);
  world_.input().MouseUp(screenPx);
}

bool ScriptedInput::SetJoystick(Vec2 v) {
  EventSystem* es = world_.Get<EventSystem>();
  FixedJoystick* stick = es ? es->joystick() : nullptr;
  const RectTransform* base = stick ? stick->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!base) return false;
  // A length under about 1e-6 counts as centred; with no finger held this does nothing and still
  // succeeds.
  if (v.sqrMagnitude() < 1e-12f) {
    if (joystickTouch_ >= 0) Release(joystickTouch_);
    return true;
  }
  Vec2 centre = base->screenCenter();
  Rect r = base->screenRect();
  // A base 240 pixels wide centred at x 200 puts v.x = 1 at 320.
  Vec2 target{centre.x + v.x * r.width * 0.5f, centre.y + v.y * r.height * 0.5f};
  if (joystickTouch_ < 0) {
    // Pressed at the centre only once; later calls just move the same finger.
    joystickTouch_ = Press(centre);
    if (joystickTouch_ < 0) return false;
  }
  Move(joystickTouch_, target);
  return true;
}

void ScriptedInput::SetKey(Key key, bool down) { world_.input().SetKey(key, down); }

bool ScriptedInput::ScreenPointOf(std::string_view name, Vec2& out) const {
  GameObject* go = world_.Find(name);
  const RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  if (!rt) return false;
  out = rt->screenCenter();
  return true;
}

bool ScriptedInput::TapUi(std::string_view name) {
  Vec2 p;
  if (!ScreenPointOf(name, p)) return false;
  Tap(p);
  return true;
}

void ScriptedInput::ReleaseAll() {
  world_.input().ReleaseAll();
  // The joystick finger went up with the rest, so the next SetJoystick must press anew.
  joystickTouch_ = -1;
}

}  // namespace dh
