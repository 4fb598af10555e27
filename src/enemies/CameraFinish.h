// An ending shot: two crashes (at 1.1 s and 1.6 s, heard at the camera), then from 3 s on the
// camera turns about the vertical in three stages read from its rotation's y component (the
// sine of half the yaw): slowly towards yaw 0 until below 60 degrees (y < 0.5), quickly back
// towards 95 until past about 94.6 degrees (y > 0.735), and then settles at 90.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class CameraFinish : public dh::Component {
  DH_COMPONENT(CameraFinish, Component)
 public:
  static constexpr float kStage1Below = 0.5f;    // quaternion y that ends stage 0
  static constexpr float kStage2Above = 0.735f;  // quaternion y that ends stage 1

  float Angle = 0;     // target yaw, degrees
  float Speed = 0.3f;  // share of the remaining turn per second
  int State = 0;       // pan stage 0, 1, 2
  int State2 = 0;      // 1 once the first crash has played
  int State3 = 0;      // 1 once the second crash has played
  float Time1 = 3.0f;  // seconds to the pan
  float Time2 = 1.1f;  // seconds to the first crash (the second follows 0.5 s later)

  void Update() override;
};

}  // namespace duskhouse
