// The rating prompt of the safe zone: "you are in a safe area, do you like playing?" with a
// yes, a no and a close button. Whatever puts the panel up is scene data.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class PanelSafeZone : public dh::Component {
  DH_COMPONENT(PanelSafeZone, Component)
 public:
  void Start() override;
  // "Yes, I like it": the prompt only listens; the player closes it himself.
  void RateIt();
  // Takes the panel (the object "PanelSafeZone") off the screen.
  void CloseRate();
};

}  // namespace duskhouse
