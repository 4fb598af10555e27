// A UI control the player can press: Button, Slider, Toggle derive from it.
//
// A press on a selectable makes it the EventSystem's selected object (while it is
// interactable); the graphic it draws through (`targetGraphic`, by default the Graphic on its
// own object) is tinted by its state: disabled; pressed (a pointer that went down on it is
// down and over it); highlighted (a pointer is over it); normal.
#pragma once

#include <string_view>

#include "core/Component.h"
#include "core/Ref.h"
#include "math/Vec.h"
#include "ui/PointerHandler.h"

namespace dh {

class EventList;
class Graphic;

class Selectable : public Component, public PointerHandler {
  DH_COMPONENT(Selectable, Component)
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // data: the path of an object with a Graphic; default: this object's
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // A pointer that went down on this control is still down.
  bool isPressed() const { return pressedBy_ != kNoPointer; }
  // Some pointer is over this control (entered, not yet left).
  bool isPointerInside() const { return pointersInside_ > 0; }
  // The tint its target graphic is drawn with now.
  Color currentTint() const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  static constexpr int kNoPointer = -1000;
  // Runs `list` with `value` as the argument of every data-bound call that names none
  // (a slider's new value, a toggle's state), then its run-time listeners.
  static void InvokeWithValue(EventList& list, std::string_view value);

 private:
  int pressedBy_ = kNoPointer;
  int pointersInside_ = 0;
};

}  // namespace dh
