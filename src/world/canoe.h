// Chapter 2: the canoe at the dock, the way out by water. It wants the paddle (Text46
// without it). Paddling away records the canoe achievement and the progress marker, saves,
// and loads the ending "final2" (canoe ending).
#pragma once

#include "world/ClickInteract.h"

namespace duskhouse {

class canoe : public ClickInteract {
  DH_COMPONENT(canoe, ClickInteract)
 public:
  static constexpr float kRadius = 4;

  canoe();

 private:
  void Action() override { TakeObject(); }
  void TakeObject();
  void SoundComplete();
};

}  // namespace duskhouse
