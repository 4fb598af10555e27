// The granny: the enemy who walks the house between random patrol targets, comes to every noise
// (Noise::Make writes it into PositionGo), chases the player she sees and catches him within 2 m.
//
// Her object carries a NavMeshAgent, a kinematic Rigidbody with a trigger (the stun gun's
// "bullet" enters it), an AudioSource with her footstep loop and an Animator (on the object or a
// child) with the flags "die", "search", "idle", "attack" and "walk". Her catch camera is the
// scene object "CameraGrandMA" (a Camera with a Rigidbody, switched off outside a catch).
//
// States: 0 walk to PositionGo (search on arrival within 2 m), 1 search for 5 s then a new
// patrol target, 2 stunned (120 s), 3 attack (the kick after 1 s), 4 the after-catch view (4 s,
// then the player respawns at "SpawnPoint"; in hard mode the scene "badend" follows).
//
// Other components steer her only through noise and VariblesGlobal; she reports through
// VariblesGlobal::MaSee and the catch fields.
#pragma once

#include "core/Ref.h"
#include "enemies/EnemyPattern.h"
#include "math/Vec.h"

namespace duskhouse {

// Her sight, memory, chase, stun, catch and respawn are the family's (EnemyPattern) with her
// row of EnemyFamily; here are her own fields, her patrol and her ear for noise.
class HumanMa : public EnemyPattern {
  DH_COMPONENT(HumanMa, EnemyPattern)
 public:
  HumanMa();

  dh::Ref<dh::GameObject> CameraGrandMA;  // her catch camera
  dh::Vec3 CameraGrandMApos;              // the catch camera's local position at scene start
  dh::Vec3 CameraGrandMArot;              // its local Euler angles at scene start, degrees
  dh::Vec3 HumanMaPos;  // her position at scene start; she goes back after a catch

  // Her target. Written by her sight, her memory, her patrol and every noise in the game.
  static inline dh::Vec3 PositionGo;
  // Her position at the end of her last frame (stuck detection).
  static inline dh::Vec3 PositionOld;
  // Both back to their process-start values (tests that need a fresh process).
  static void ResetStatics();
  // A noise made at `at` (Noise::Make): she walks there. She does not change state for it.
  static void HearNoise(dh::Vec3 at);

 private:
  void OnSceneStart() override;
  void PickTarget() override { GeneratePosition(); }
  void GeneratePosition();
};

}  // namespace duskhouse
