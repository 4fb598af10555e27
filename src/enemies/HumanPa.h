// The grandpa: a guard rather than a patroller. He stands at his post (where the scene object
// "PosGrandPA" was), leaves it only when he sees the player or a camera zone raises the alarm
// (State2 = 1), searches briefly at the target and walks back. While he stands at the post the
// camera zones are armed (CameraPosition).
//
// His object is set up as the granny's: NavMeshAgent, kinematic Rigidbody with a trigger, a
// footstep AudioSource and an Animator with "die", "search", "idle", "attack", "walk"; his catch
// camera is the scene object "CameraGrandPA". Sight, memory, stun, catch and the after-catch view
// work as hers, with his own angles and speeds, a 200 s stun, his own kick sounds and no ad
// request at the respawn; in hard mode his catch ends in "badend" with BadEndNumber 1.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Ref.h"
#include "math/Vec.h"

namespace dh {
class Animator;
class AudioSource;
class Collider;
class NavMeshAgent;
}  // namespace dh

namespace duskhouse {

class HumanPa : public dh::Component {
  DH_COMPONENT(HumanPa, Component)
 public:
  static constexpr float kAllRound = 7.0f;    // metres within which he sees all around
  static constexpr float kMemory = 1.0f;      // seconds he remembers a sighting
  static constexpr float kSearchTime = 5.0f;  // seconds
  static constexpr float kStunTime = 200.0f;  // seconds
  static constexpr float kAttackTime = 1.0f;  // seconds from the catch to the kick
  static constexpr float kArrival = 2.0f;     // metres from PositionGo counted as arrived
  static constexpr float kAtPost = 1.0f;      // metres from the post counted as standing at it

  dh::Ref<dh::GameObject> Player;         // "FPSController"
  dh::Ref<dh::GameObject> CameraGrandPA;  // his catch camera
  dh::Ref<dh::AudioSource> StepSound;     // footstep loop, heard only while walking
  dh::Vec3 CameraGrandPApos;              // the catch camera's local position at scene start
  dh::Vec3 CameraGrandPArot;              // its local Euler angles at scene start, degrees
  dh::Vec3 HumanPAPos;                    // where he is put after a catch: the post
  dh::Ref<dh::NavMeshAgent> navMeshAgent;
  dh::Vec3 DefaultPosition;         // his post
  std::string AnimT2;               // the flag SetAnimate set last; "" at first
  int State = 0;                    // 0 walk, 1 search, 2 stunned, 3 attack, 4 after catch
  int StateAD = 0;                  // 1 once the ad step of the current catch has run
  float TimerSearch = 0;            // seconds left searching
  float TimerDie = 0;               // seconds left stunned
  float TimerZastryala = 0;         // seconds stood still while in state 0
  float TimerAttack = kAttackTime;  // seconds left to the kick
  float TimerAttackOfftime = 4.0f;  // seconds left of the after-catch view
  float TimerSee = 0;               // seconds since he last saw the player
  std::string sceneName;            // the active scene at start (kept; nothing depends on it)
  float AngleSee = 150;             // sight angle, degrees (easy 100, hard 180)

  static inline dh::Vec3 PositionGo;         // his target
  static inline dh::Vec3 PositionOld;        // his position at the end of his last frame
  static inline bool CameraPosition = true;  // at his post, as last judged in state 0
  static inline int State2 = 0;              // alarm: others set 1, he takes the player's position
  // All four back to their process-start values (tests that need a fresh process).
  static void ResetStatics();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(dh::Collider& other) override;

 private:
  void SetAnimate(const char* AnimT);
  void GoDefault();
  void TeleporteT(dh::Vec3 PosTeleport);
  void Attack(float dt);
  void AfterCatch(float dt);

  dh::Ref<dh::Animator> animator_;  // the first Animator on his object or its children
};

}  // namespace duskhouse
