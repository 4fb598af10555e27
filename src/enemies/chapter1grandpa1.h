// The grandpa's bad ending ("badend" with BadEndNumber 1), on the ending's camera. The camera
// is dragged back (-z) along the floor for 12 s, looking at "LookCamera2" as a 13-step timeline
// moves it; at 12 s the drag stops, the grandpa comes on (his actor's cue) and the camera is
// thrown back by a rigid body added on the spot, which goes again a second later so the camera
// lies where it fell. At 15 s he whistles: the dogs are let go (BadEndDog1) and the view swings
// round to where they come from. The second dog's attack puts up the death panel (BadEndActors).
//
// Per frame, in this order: the slide, the timeline step, the step's action, the camera put on
// its line while the step is at most 5, the look at the target.
#pragma once

#include <array>

#include "core/Component.h"
#include "core/Ref.h"
#include "math/Vec.h"

namespace dh {
class AudioSource;
class Rigidbody;
}  // namespace dh

namespace duskhouse {

class chapter1grandpa1 : public dh::Component {
  DH_COMPONENT(chapter1grandpa1, Component)
 public:
  static constexpr int kSteps = 13;
  static constexpr float kSlideZ = -0.8f;        // metres per second along z while TimerMove lasts
  static constexpr float kThrowForce = -600.0f;  // newtons along the camera's forward, once
  static constexpr int kLastFixedStep = 5;       // the camera keeps to its line up to this step
  static constexpr const char* kLookTarget = "LookCamera2";

  dh::Vec3 CamPos;
  dh::Vec3 LookPos;
  dh::Ref<dh::GameObject> LookCamera1;  // the look target: the object "LookCamera2"
  dh::Ref<dh::AudioSource> Drag;        // the drag sound on the camera; silenced from step 6
  std::array<float, kSteps> TimerLook = {1, 1, 1, 3, 2, 4, 1, 2, 2, 1, 1, 1.2f, 1};
  float TimerMove = 17.5f;
  int StateLook = 0;
  int StateDestroy = 0;   // 1 once the throw's body has been removed
  int StateAddForce = 0;  // 1 once the camera has been thrown
  int StateDeath = 0;     // 1 once the final sting has played
  int StateSvist = 0;     // 1 once the whistle has sounded

  void Start() override;
  void Update() override;

 private:
  dh::Ref<dh::Rigidbody> body_;  // the body of the throw, while it lasts
};

}  // namespace duskhouse
