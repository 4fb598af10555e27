// A horizontal slider, left (minValue) to right (maxValue). A press or drag on it sets the
// value from the pointer's place along its rectangle; `fillRect` stretches from the left edge
// to the value and `handleRect` is anchored at it.
// Data: {"type":"Slider","minValue":0,"maxValue":3,"value":0.4,"fillRect":"Slider/Fill",
//        "handleRect":"Slider/Handle","onValueChanged":[{"target":...,"component":...,"op":...}]}
// A call in onValueChanged without an "arg" receives the new value as text ("0.4").
#pragma once

#include <functional>
#include <vector>

#include "core/FieldTypes.h"
#include "core/Ref.h"
#include "ui/Selectable.h"

namespace dh {

class RectTransform;

class Slider : public Selectable {
  DH_COMPONENT(Slider, Selectable)
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;  // values snap to whole numbers
  EventList onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float value() const { return value_; }
  // Clamps (and rounds with wholeNumbers); runs onValueChanged and the value listeners when
  // the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
  void AddValueListener(std::function<void(float)> fn) { valueListeners_.push_back(std::move(fn)); }

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void Awake() override;

 private:
  float Clamped(float v) const;
  void SetFromPointer(Vec2 screenPx);
  void UpdateVisuals();

  float value_ = 0;
  std::vector<std::function<void(float)>> valueListeners_;
};

}  // namespace dh
