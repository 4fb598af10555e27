// A crate smashed with the axe (Text18 without it) into its pieces "BoxEmu". The noise calls
// the granny to where the player stood unless the scene marks the crate as quiet.
#pragma once

#include "world/ClickInteract.h"

namespace duskhouse {

class ActionBox : public ClickInteract {
  DH_COMPONENT(ActionBox, ClickInteract)
 public:
  static constexpr float kRadius = 5;

  ActionBox();

  bool SoundKick = true;  // scene: breaking it calls the granny

 private:
  void Action() override { TakeObject(); }
  void TakeObject();
};

}  // namespace duskhouse
