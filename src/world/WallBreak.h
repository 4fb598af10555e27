// The breakable wall of the hidden closet, broken with the hammer (Text15 without it). It
// crashes down loudly, and the granny always comes to see: she heads for where the player
// stood. The wall gives way to its broken pieces "WallEmu".
#pragma once

#include "world/ClickInteract.h"

namespace duskhouse {

class WallBreak : public ClickInteract {
  DH_COMPONENT(WallBreak, ClickInteract)
 public:
  static constexpr float kRadius = 5;

  WallBreak();

 private:
  void Action() override { TakeObject(); }
  void TakeObject();
};

}  // namespace duskhouse
