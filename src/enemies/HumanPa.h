// The grandpa: a guard rather than a patroller. He stands at his post (where the scene object
// "PosGrandPA" was), leaves it only when he sees the player or a camera zone raises the alarm
// (State2 = 1), searches briefly at the target and walks back. While he stands at the post the
// camera zones are armed (CameraPosition).
//
// His object is set up as the granny's: NavMeshAgent, kinematic Rigidbody with a trigger, a
// footstep AudioSource and an Animator with "die", "search", "idle", "attack", "walk"; his catch
// camera is the scene object "CameraGrandPA". Sight, memory, stun, catch and the after-catch view
// are the family's (EnemyPattern) with his row of EnemyFamily: his own angles and speeds, a
// 200 s stun, his own kick sounds and no ad request at the respawn; in hard mode his catch ends
// in "badend" with BadEndNumber 1.
#pragma once

#include "core/Ref.h"
#include "enemies/EnemyPattern.h"
#include "math/Vec.h"

namespace duskhouse {

class HumanPa : public EnemyPattern {
  DH_COMPONENT(HumanPa, EnemyPattern)
 public:
  static constexpr float kAtPost = 1.0f;  // metres from the post counted as standing at it

  HumanPa();

  dh::Ref<dh::GameObject> CameraGrandPA;  // his catch camera
  dh::Vec3 CameraGrandPApos;              // the catch camera's local position at scene start
  dh::Vec3 CameraGrandPArot;              // its local Euler angles at scene start, degrees
  dh::Vec3 HumanPAPos;                    // where he is put after a catch: the post
  dh::Vec3 DefaultPosition;               // his post

  static inline dh::Vec3 PositionGo;         // his target
  static inline dh::Vec3 PositionOld;        // his position at the end of his last frame
  static inline bool CameraPosition = true;  // at his post, as last judged in state 0
  static inline int State2 = 0;              // alarm: others set 1, he takes the player's position
  // All four back to their process-start values (tests that need a fresh process).
  static void ResetStatics();

 private:
  void OnSceneStart() override;
  // The alarm of a camera zone is taken in every state; it only sets the target.
  void AfterSight() override;
  void Walk() override;
  void GoDefault() override;
  // Back to the post: when a search ends and when he is stuck.
  void PickTarget() override { PositionGo = DefaultPosition; }
};

}  // namespace duskhouse
