// The broken car in the garage: chapter 1's way out. Tapped with a front wheel or the petrol
// can in hand, it takes the part (the hand empties, the wheel shows on the car, a chime);
// whatever the tap, it then tells the next missing piece, in the order wheels (Text5),
// petrol (Text6), car key (Text7). Repaired and tapped with the key, the player drives off:
// progress and the car achievement are saved, the loading panel goes up and "final" loads.
// The key is never taken from the hand.
#pragma once

#include "core/Ref.h"
#include "world/ClickInteract.h"

namespace duskhouse {

class ActionCar : public ClickInteract {
  DH_COMPONENT(ActionCar, ClickInteract)
 public:
  static constexpr float kRadius = 5;

  ActionCar() : ClickInteract({kRadius, nullptr, nullptr, false}) {}

  dh::Ref<dh::GameObject> NormalCar1_FrontLeftWheel;   // shown once "wheel1" is fitted
  dh::Ref<dh::GameObject> NormalCar1_FrontRightWheel;  // shown once "wheel2" is fitted

 private:
  void OnSceneStart() override;
  void Action() override { TakeObject(); }
  void TakeObject();
  void SoundComplete();
};

}  // namespace duskhouse
