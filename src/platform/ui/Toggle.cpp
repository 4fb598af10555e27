/*
 * Holds an on/off state that a click flips, with a graphic whose active flag follows it.
 */
#include "ui/Toggle.h"

#include "core/GameObject.h"
#include "core/Reflect.h"

namespace dh {

DH_REFLECT(Toggle) {
  t.Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Op("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::ShowState() {
  if (GameObject* g = graphic.get()) g->SetActive(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // State and graphic change before anyone is told, so listeners read the new value.
  SetIsOnWithoutNotify(on);
  InvokeWithValue(onValueChanged, isOn_ ? "true" : "false");
  for (const auto& fn : valueListeners_) fn(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Loading data writes isOn_ directly, so the graphic catches up here.
  ShowState();
}

}  // namespace dh
