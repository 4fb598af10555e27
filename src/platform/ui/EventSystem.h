// The UI's share of the frame: routes pointers to UI elements, keeps the selected object and
// answers "is this pointer over UI". It also keeps the root canvases and builds the frame's
// UiDrawList for the renderer.
//
// Set-up: install it before the system that sends world taps (OnMouseDown), so that world taps
// see this frame's UI answers; canvases and joysticks register with it as they are enabled
// (those already enabled when it is installed are picked up then):
//   world.Install<EventSystem>(std::make_unique<EventSystem>(world));
// Per frame (PointerPhase, after Input::BeginFrame): a layout pass over the canvases (so that
// every UI object's world position matches this frame's screen), the keyboard fallback of the
// joysticks, then this frame's pointer downs and ups in order, then moves of the pointers
// still down, then the mouse's hover.
//  - A down hit-tests the UI topmost first (root canvases by sortingOrder, then hierarchy
//    order: later siblings above earlier ones, children above their parent; only enabled
//    graphics with raycastTarget). The handler is the first PointerHandler component at or
//    above the hit object. The selection becomes the first Selectable at or above it when that
//    is interactable, else it is cleared: a press on anything not selectable (an invisible
//    touch area included) or on nothing clears it.
//  - Moves of a pointer that is down reach the handler it pressed as OnDrag, wherever the
//    pointer now is. A release reaches that handler as OnPointerUp (even if it was deactivated
//    meanwhile, so downs and ups always pair), then as OnPointerClick when the release is
//    over the same handler and it is still active.
//  - Enter / exit: the handler under each pointer is tracked; a touch enters at its down,
//    follows the finger while it moves and exits at its release; the mouse hovers whether or
//    not its button is down (from the first time the mouse is used).
//  - Each pointer id (touches 0..9, the mouse -1) is tracked on its own.
// Queries hold for the whole frame: a world tap's OnMouseUp, which runs after this phase, sees
// whether its release landed on UI and what is selected.
// Forbidden: keeping the Canvas / joystick pointers it hands out across frames.
#pragma once

#include <array>
#include <vector>

#include "core/EngineSystem.h"
#include "core/Ref.h"
#include "math/Vec.h"
#include "ui/PointerHandler.h"
#include "ui/UiDrawList.h"

namespace dh {

class Canvas;
class Component;
class FixedJoystick;
class GameObject;
class Selectable;
class World;
struct PointerEvent;

class EventSystem : public EngineSystem {
 public:
  explicit EventSystem(World& world);

  // ---- what the game asks ----
  // Whether the pointer (touch id, or -1 for the mouse) is over a UI element this frame: at
  // its down or up when it had one this frame, else where it is now. False for a touch id
  // that is not in contact.
  bool IsPointerOverGameObject(int pointerId) const;
  // The same for any pointer: any touch of this frame's touch list, or the mouse once it has
  // been used (a phone never moves it, and its resting place must not count).
  bool IsPointerOverGameObject() const;
  // The selected object, or null (also once that object is destroyed).
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go) { selected_ = go; }

  // The topmost raycast target under a screen point (pixels, origin bottom-left), or null.
  GameObject* Raycast(Vec2 screenPx) const;
  // The object whose handler this pointer pressed while it is down, else null.
  GameObject* pressedObject(int pointerId) const;
  // The object whose handler is under this pointer (entered, not yet exited), else null.
  GameObject* hoveredObject(int pointerId) const;
  // The first enabled joystick, for scripted input; null when there is none.
  FixedJoystick* joystick() const;
  // The root canvases (active, enabled, not nested) in drawing order, bottom first.
  const std::vector<Canvas*>& rootCanvases() const;

  // This frame's UI as screen-space items; built on the first call of each frame.
  const UiDrawList& drawList() const;

  // ---- registration (Canvas and FixedJoystick do this themselves) ----
  void AddCanvas(Canvas& c);
  void RemoveCanvas(Canvas& c);
  void AddJoystick(FixedJoystick& j);
  void RemoveJoystick(FixedJoystick& j);

  // ---- frame ----
  void PointerPhase(World& world) override;
  void OnComponentDestroyed(Component& c) override;

 private:
  struct PointerState {
    bool down = false;
    Ref<Component> press;       // the handler that got the down
    Ref<Component> hover;       // the handler that got the last enter (exit not yet sent)
    Vec2 position;              // last position delivered, screen pixels
    Vec2 pressPosition;
    int overFrame = -1;         // frame of `overUi`
    bool overUi = false;
  };
  static constexpr int kTouchSlots = 10;

  PointerState* Slot(int pointerId) const;
  void Down(int pointerId, Vec2 pos);
  void Up(int pointerId, Vec2 pos);
  void Drag(int pointerId, PointerState& st, Vec2 pos);
  void NoteOver(PointerState& st, bool over) const;
  void SetHover(int pointerId, PointerState& st, Component* now, Vec2 pos);
  void Layout(GameObject& go, const Rect& parentRect, int depth) const;
  GameObject* HitTest(GameObject& go, const Rect& parentRect, Vec3 worldPoint, int depth) const;
  static Component* FindHandler(GameObject* hit);
  static Selectable* FindSelectable(GameObject* hit);
  static PointerHandler* AsHandler(Component* c);

  World& world_;
  std::vector<Canvas*> canvases_;             // enabled canvases; kept in drawing order
  mutable std::vector<Canvas*> roots_;        // the root ones among them, rebuilt on each use
  std::vector<FixedJoystick*> joysticks_;
  mutable std::array<PointerState, kTouchSlots + 1> pointers_;  // [0] the mouse, [1 + id] touches
  Ref<GameObject> selected_;
  mutable UiDrawList drawList_;
  mutable int drawListFrame_ = -1;
  bool mouseSeen_ = false;  // the mouse has been used: from then on it hovers and counts as a pointer
};

}  // namespace dh
