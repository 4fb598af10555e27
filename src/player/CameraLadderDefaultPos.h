// The climb up the loft ladder (resource "CameraLaddern", made by the ladder when tapped from
// below): for 4 seconds this camera rises at 0.9 units per second until height 6, drifting
// slowly sideways, then the player is put at "tp_ladder" at the top and the camera goes.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace duskhouse {

class CameraLadderDefaultPos : public dh::Component {
  DH_COMPONENT(CameraLadderDefaultPos, Component)
 public:
  static constexpr float kTopHeight = 6;         // world y where the rise stops
  static constexpr float kRiseSpeed = 0.9f;      // units per second
  static constexpr float kDriftGrowth = 0.003f;  // added to the per-frame drift each second

  dh::Ref<dh::GameObject> Player;     // "FPSController"
  dh::Ref<dh::GameObject> TP_ladder;  // "tp_ladder", the place at the top
  float Ypos = 0;                     // the camera's height
  float Xpos = 0;                     // the sideways drift added every frame
  float TimeLeft = 4;                 // seconds until the player is put at the top

  void Start() override;
  void Update() override;
};

}  // namespace duskhouse
