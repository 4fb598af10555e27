// An on/off switch: a click flips it, `graphic` (a check mark) is shown while it is on.
// Data: {"type":"Toggle","isOn":true,"graphic":"Toggle/Check","onValueChanged":[...]}
// A call in onValueChanged without an "arg" receives "true" or "false".
#pragma once

#include <functional>
#include <vector>

#include "core/FieldTypes.h"
#include "core/Ref.h"
#include "ui/Selectable.h"

namespace dh {

class Toggle : public Selectable {
  DH_COMPONENT(Toggle, Selectable)
 public:
  Ref<GameObject> graphic;
  EventList onValueChanged;

  bool isOn() const { return isOn_; }
  // Runs onValueChanged and the listeners when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void AddValueListener(std::function<void(bool)> fn) { valueListeners_.push_back(std::move(fn)); }

  void OnPointerClick(const PointerEventData& e) override;
  void OnEnable() override;

 private:
  void ShowState();
  bool isOn_ = true;
  std::vector<std::function<void(bool)>> valueListeners_;
};

}  // namespace dh
