// The canoe ending of "final2" (game2_Final 0): the canoe, on its NavMeshAgent, travels to the
// mark "SphereCanoe" while the camera "CameraCanoe" looks at "CameraLookCanoe", which sweeps out
// (4 s: -40 m/s in x, +1 m/s in y), holds (3 s) and sweeps back (3 s: +48 m/s, -2 m/s), then
// rests. With any other game2_Final the object removes itself at scene start.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace dh {
class NavMeshAgent;
}  // namespace dh

namespace duskhouse {

class Game2Canoe : public dh::Component {
  DH_COMPONENT(Game2Canoe, Component)
 public:
  static constexpr float kOutX = -40, kOutY = 1;    // metres per second, the sweep out
  static constexpr float kBackX = 48, kBackY = -2;  // metres per second, the sweep back

  dh::Ref<dh::NavMeshAgent> navMeshAgent;
  dh::Ref<dh::GameObject> CameraCanoe;      // "CameraCanoe"
  dh::Ref<dh::GameObject> CameraLookCanoe;  // "CameraLookCanoe", its look target
  float Timer1 = 4.0f;                      // seconds of the sweep out
  float Timer2 = 3.0f;                      // seconds of the hold
  float Timer3 = 3.0f;                      // seconds of the sweep back
  float CamX1 = 0, CamY1 = 0;               // the look target's x and y
  int State1 = 0;                           // 1 once the sweep out is over
  int State2 = 1;                           // 0 while holding
  int State3 = 1;                           // 0 from the sweep back on

  void Start() override;
  void Update() override;
};

}  // namespace duskhouse
