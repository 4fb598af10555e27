// The player's legs and eyes on the capsule "FPSController": walking at 4 m/s (2 crouched, 6
// and 3 with the energy drink), gravity and sticking to the ground, footsteps that never repeat
// the last clip, head bob, the dip on landing, pushing loose bodies, and the look (MouseLook)
// from this frame's look delta.
//
// Input comes from MoveScript: RunAxis (the joystick, (0, 0) while hidden) and
// m_MouseLook.LookAxis (the look area's drag). The look and the speed run once per rendered
// frame; movement runs in the fixed physics step. Needs a CharacterController and an
// AudioSource on the same object and the main camera ("FirstPersonCharacter") as a child.
//
// Data: {"type": "FirstPersonController", "m_WalkSpeed": 2, "m_RunstepLenghten": 0.7,
//   "m_JumpSpeed": 5, "m_StickToGroundForce": 10, "m_GravityMultiplier": 2, "m_StepInterval": 5,
//   "m_FootstepSounds": ["footstep1", ...], "m_JumpSound": "jump", "m_LandSound": "land",
//   "m_UseHeadBob": true, "m_HeadBob": {"HorizontalBobRange": 0.05, "VerticalBobRange": 0.06,
//   "VerticaltoHorizontalRatio": 2, "Bobcurve": [[0, 0], ...]}, "m_JumpBob": {"BobDuration":
//   0.15, "BobAmount": 0.1}, "m_UseFovKick": false, "m_FovKick": {"FOVIncrease": 3, ...},
//   "m_MouseLook": {"MinimumX": -90, "MaximumX": 90, "smooth": false, ...}}
#pragma once

#include <vector>

#include "audio/AudioClip.h"
#include "core/Component.h"
#include "core/Ref.h"
#include "math/Vec.h"
#include "physics/CharacterController.h"
#include "player/CameraBobs.h"
#include "player/MouseLook.h"

namespace dh {
class AudioSource;
class Camera;
}  // namespace dh

namespace duskhouse {

class FirstPersonController : public dh::Component {
  DH_COMPONENT(FirstPersonController, Component)
 public:
  static constexpr float kStandSpeed = 4;     // m/s
  static constexpr float kCrouchSpeed = 2;    // m/s
  static constexpr float kPushFactor = 0.1f;  // impulse on a pushed body per m/s of our speed

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnControllerColliderHit(const dh::ControllerColliderHit& hit) override;

  bool m_IsWalking = false;
  float m_WalkSpeed = 2;
  float m_RunSpeed = kStandSpeed;
  float m_RunstepLenghten = 0.7f;
  float m_JumpSpeed = 5;
  float m_StickToGroundForce = 10;
  float m_GravityMultiplier = 2;
  MouseLook m_MouseLook;
  bool m_UseFovKick = false;
  FOVKick m_FovKick;
  bool m_UseHeadBob = true;
  CurveControlledBob m_HeadBob;
  LerpControlledBob m_JumpBob;
  float m_StepInterval = 5;
  std::vector<dh::AudioClip> m_FootstepSounds;  // [0] is the clip played last
  dh::AudioClip m_JumpSound;
  dh::AudioClip m_LandSound;
  float TimeLeftenergy = 0;
  dh::Ref<dh::Camera> m_Camera;
  bool m_Jump = false;
  float m_YRotation = 0;
  dh::Vec2 m_Input;
  dh::Vec3 m_MoveDir;
  dh::Ref<dh::CharacterController> m_CharacterController;
  dh::CollisionFlags m_CollisionFlags = dh::CollisionFlags::None;
  bool m_PreviouslyGrounded = false;
  dh::Vec3 m_OriginalCameraPosition;
  float m_StepCycle = 0;
  float m_NextStep = 0;
  bool m_Jumping = false;
  dh::Ref<dh::AudioSource> m_AudioSource;
  dh::Vec2 RunAxis;       // movement input, written by MoveScript
  bool JumpAxis = false;  // jump input; no touch control writes it

 private:
  void RotateView();
  void GetInput(float& speed);
  void ProgressStepCycle(float speed, float dt);
  void PlayFootStepAudio();
  void PlayJumpSound();
  void PlayLandingSound();
  void UpdateCameraPosition(float speed, float dt);
  float BobSpeed(float speed) const;

  bool wasWalking_ = false;  // walking state at the last step, for the field-of-view kick
};

}  // namespace duskhouse
