/*
 * Runs onClick for a pointer click or a direct Press, provided IsInteractable agrees.
 */
#include "ui/Button.h"

#include "core/Reflect.h"

namespace dh {

DH_REFLECT(Button) { t.Field("onClick", &Button::onClick).Op("Press", &Button::Press); }

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace dh
