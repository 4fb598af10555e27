// A push button: a press selects it, a release over the same button clicks it, and a click
// runs `onClick` (the calls bound in data, then listeners added at run time) while the button
// is interactable.
// Data: {"type":"Button","onClick":[{"target":"Canvas/IcoDropDown","component":"IcoDropDown","op":"ClickIco"}]}
#pragma once

#include "core/FieldTypes.h"
#include "ui/Selectable.h"

namespace dh {

class Button : public Selectable {
  DH_COMPONENT(Button, Selectable)
 public:
  EventList onClick;

  // Clicks the button from code (or the keyboard): runs onClick if it is interactable.
  void Press();

  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace dh
