// The granny's bad ending ("badend" with BadEndNumber 0), on the ending's camera. The camera
// is dragged along the floor (+x) for 17.5 s while it keeps looking at its look target
// "LookCamera1", which a 13-step timeline moves ahead of it; then the drag falls silent, the
// view swings down and back, the camera is lifted, the granny attacks, the kick throws the
// camera over with a rigid body added on the spot, and at 22.34 s the death panel comes up.
//
// Per frame, in this order: the slide, the look (before the target moves), the timeline step,
// the step's action, the camera put on its line while the step is at most 9 (then the body
// moves it).
#pragma once

#include <array>

#include "core/Component.h"
#include "core/Ref.h"
#include "math/Vec.h"

namespace dh {
class AudioSource;
}  // namespace dh

namespace duskhouse {

class chapter1granny1 : public dh::Component {
  DH_COMPONENT(chapter1granny1, Component)
 public:
  static constexpr int kSteps = 13;
  static constexpr float kSlideX = 2.0f;       // metres per second along +x while TimerMove lasts
  static constexpr float kKickForce = 100.0f;  // newtons along the camera's right, once
  static constexpr int kLastFixedStep = 9;     // the camera keeps to its line up to this step
  static constexpr const char* kLookTarget = "LookCamera1";

  dh::Vec3 CamPos;                      // the camera's position, from its own at scene start
  dh::Vec3 LookPos;                     // the look target's position, from its own at scene start
  dh::Ref<dh::GameObject> LookCamera1;  // "LookCamera1"
  dh::Ref<dh::AudioSource> Drag;        // the drag sound on the camera; silenced at step 6
  // Seconds each step lasts; step s starts when the ones before it have run out.
  std::array<float, kSteps> TimerLook = {3, 3, 3, 3, 4, 1, 1, 1.1f, 0.04f, 1, 1, 1.2f, 1};
  float TimerMove = 17.5f;  // seconds of sliding left
  int StateLook = 0;        // the current step, 0..13 (13: over)
  int StateAddForce = 0;    // 1 once the kick has thrown the camera
  int StateDeath = 0;       // 1 once the death panel is up

  void Start() override;
  void Update() override;
};

}  // namespace duskhouse
