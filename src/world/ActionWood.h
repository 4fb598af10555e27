// The hole in the floor before the garage, bridged with the sawn plank. Tapped with the plank
// in hand ("Wood"; nothing is said without it), the plank leaves the hand and lies in place
// ("set_wood", hidden until then); the place itself turns invisible but keeps its collider.
#pragma once

#include "core/Ref.h"
#include "world/ClickInteract.h"

namespace duskhouse {

class ActionWood : public ClickInteract {
  DH_COMPONENT(ActionWood, ClickInteract)
 public:
  static constexpr float kRadius = 3;

  ActionWood() : ClickInteract({kRadius, "Wood", nullptr, false}) {}

  dh::Ref<dh::GameObject> set_wood;  // the plank lying in place

 private:
  void OnSceneStart() override;
  void Action() override { TakeObject(); }
  void TakeObject();
};

}  // namespace duskhouse
