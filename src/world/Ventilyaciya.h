// The ventilation duct: a trigger volume along the duct. The player cannot stand up in it, so
// while he is inside, the hand hides the crouch and stand buttons (tCanvasUpDown = 1).
#pragma once

#include "core/Component.h"

namespace duskhouse {

class Ventilyaciya : public dh::Component {
  DH_COMPONENT(Ventilyaciya, Component)
 public:
  void OnTriggerEnter(dh::Collider& other) override;
  void OnTriggerExit(dh::Collider& other) override;
};

}  // namespace duskhouse
