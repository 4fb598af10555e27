// The loft ladder in the barn room. Tapped from the ground floor (the player below height 3)
// it puts up the climb camera "CameraLaddern" at the ladder's foot, facing +X; the climb
// itself is the camera's. From the loft a tap does nothing.
#pragma once

#include "math/Vec.h"
#include "world/ClickInteract.h"

namespace duskhouse {

class ladder : public ClickInteract {
  DH_COMPONENT(ladder, ClickInteract)
 public:
  static constexpr float kRadius = 5;
  static constexpr float kGroundBelow = 3.0f;  // player's world y under which he is downstairs

  ladder() : ClickInteract({kRadius, nullptr, nullptr, false}) {}

  dh::Vec3 CameraLadderDefaultPos;  // where the climb camera is created (set at scene start)

 private:
  void OnSceneStart() override;
  void Action() override { TakeObject(); }
  void TakeObject();
};

}  // namespace duskhouse
