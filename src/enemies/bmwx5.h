// An ending prop: a car that pulls away along +x, gaining 3 m/s every second up to 60 m/s
// (reached after 20 s). A frame that finds the speed over the cap only brings it back to 60
// and does not move the car, so at the cap the car moves on alternate frames.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class bmwx5 : public dh::Component {
  DH_COMPONENT(bmwx5, Component)
 public:
  static constexpr float kCap = 60.0f;          // metres per second
  static constexpr float kAcceleration = 3.0f;  // metres per second, per second

  float Speed = 0;  // metres per second

  void Update() override;
};

}  // namespace duskhouse
