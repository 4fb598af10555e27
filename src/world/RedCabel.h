// The red cable, cut with the wire cutters (no notice without them: a cable is just a cable).
// In chapter 1 ("game") it feeds the hall camera: cut, the camera zone stops reporting the
// player (Camera01 = 1). In chapter 2 ("game2") it powers the shed door's lock: cut, the door
// opens to taps (game2_OpenDoor = 1), the breaker sound plays and the door's green lamp
// "CodeDoorGreen" lights. Either way the cable is gone and the cutters stay in hand.
#pragma once

#include <string>

#include "core/Ref.h"
#include "world/ClickInteract.h"

namespace duskhouse {

class RedCabel : public ClickInteract {
  DH_COMPONENT(RedCabel, ClickInteract)
 public:
  static constexpr float kRadius = 3;

  RedCabel() : ClickInteract({kRadius, "Kusachki", nullptr, false}) {}

  dh::Ref<dh::GameObject> CodeDoorGreen;  // chapter 2: the door's green lamp
  std::string sceneName;                  // the active scene at start

 private:
  void OnSceneStart() override;
  void Action() override { TakeObject(); }
  void TakeObject();
};

}  // namespace duskhouse
