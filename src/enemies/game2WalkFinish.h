// The walk ending of "final2" (game2_Final 1): the walker, on its NavMeshAgent, goes to the
// mark "SphereWalk" while the camera "CameraWalk" looks at "CameraLookWalk". The look target
// sweeps for 2 s (-30 m/s in x, +1 m/s in y) and from then on sits on the police car "CopCar".
// With any other game2_Final the object removes itself at scene start.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace dh {
class NavMeshAgent;
}  // namespace dh

namespace duskhouse {

class game2WalkFinish : public dh::Component {
  DH_COMPONENT(game2WalkFinish, Component)
 public:
  static constexpr float kSweepX = -30, kSweepY = 1;  // metres per second

  dh::Ref<dh::NavMeshAgent> navMeshAgent;
  dh::Ref<dh::GameObject> CameraLookWalk;  // "CameraLookWalk", the look target
  dh::Ref<dh::GameObject> CameraWalk;      // "CameraWalk"
  dh::Ref<dh::GameObject> CopCar;          // "CopCar"
  float Timer1 = 2.0f;                     // seconds of the sweep
  float CamX1 = 0, CamY1 = 0;              // the look target's x and y
  int State1 = 0;                          // 1 once the sweep is over
  int State2 = 1;                          // 0 while the look follows the police car

  void Start() override;
  void Update() override;
};

}  // namespace duskhouse
