// An ending prop: moves its object along x at `Speed` (scene data, metres per second; negative
// drives towards -x), keeping its y and z.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class game2FinishTaxi : public dh::Component {
  DH_COMPONENT(game2FinishTaxi, Component)
 public:
  float Xpos = 0;   // its x, from its position at scene start
  float Speed = 0;  // metres per second, set on the object in the scene

  void Start() override;
  void Update() override;
};

}  // namespace duskhouse
