// A barrel smashed with the axe (Text18 without it) into its pieces "BochkaEmu". The noise calls
// the granny to where the player stood unless the scene marks the barrel as quiet.
#pragma once

#include "world/ClickInteract.h"

namespace duskhouse {

class ActionBochka : public ClickInteract {
  DH_COMPONENT(ActionBochka, ClickInteract)
 public:
  static constexpr float kRadius = 5;

  ActionBochka();

  bool SoundKick = true;  // scene: breaking it calls the granny

 private:
  void Action() override { TakeObject(); }
  void TakeObject();
};

}  // namespace duskhouse
