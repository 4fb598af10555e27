// The granny: the enemy who walks the house between random patrol targets, comes to every noise
// written into PositionGo, chases the player she sees and catches him within 2 m.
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
// Other components steer her only through the static PositionGo (noise) and VariblesGlobal; she
// reports through VariblesGlobal::MaSee and the catch fields.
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

class HumanMa : public dh::Component {
  DH_COMPONENT(HumanMa, Component)
 public:
  static constexpr float kAllRound = 7.0f;    // metres within which she sees all around
  static constexpr float kMemory = 1.0f;      // seconds she remembers a sighting
  static constexpr float kSearchTime = 5.0f;  // seconds
  static constexpr float kStunTime = 120.0f;  // seconds
  static constexpr float kAttackTime = 1.0f;  // seconds from the catch to the kick
  static constexpr float kArrival = 2.0f;     // metres from PositionGo where she starts to search

  dh::Ref<dh::GameObject> Player;         // "FPSController"
  dh::Ref<dh::GameObject> CameraGrandMA;  // her catch camera
  dh::Ref<dh::AudioSource> StepSound;     // footstep loop, heard only while walking
  dh::Vec3 CameraGrandMApos;              // the catch camera's local position at scene start
  dh::Vec3 CameraGrandMArot;              // its local Euler angles at scene start, degrees
  dh::Vec3 HumanMaPos;  // her position at scene start; she goes back after a catch
  dh::Ref<dh::NavMeshAgent> navMeshAgent;
  std::string AnimT2;               // the flag SetAnimate set last; "" at first
  int State = 0;                    // 0 walk, 1 search, 2 stunned, 3 attack, 4 after catch
  int StateAD = 0;                  // 1 once the ad step of the current catch has run
  float TimerSearch = 0;            // seconds left searching
  float TimerDie = 0;               // seconds left stunned
  float TimerZastryala = 0;         // seconds stood still while walking
  float TimerAttack = kAttackTime;  // seconds left to the kick
  float TimerAttackOfftime = 4.0f;  // seconds left of the after-catch view
  float TimerSee = 0;               // seconds since she last saw the player
  std::string sceneName;            // the active scene at start: selects the patrol set
  float AngleSee = 130;             // sight angle, degrees (easy 90, hard 160)

  // Her target. Written by her sight, her memory, her patrol and every noise in the game.
  static inline dh::Vec3 PositionGo;
  // Her position at the end of her last frame (stuck detection).
  static inline dh::Vec3 PositionOld;
  // Both back to their process-start values (tests that need a fresh process).
  static void ResetStatics();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(dh::Collider& other) override;

 private:
  void SetAnimate(const char* AnimT);
  void GoDefault();
  void GeneratePosition();
  void TeleporteT(dh::Vec3 PosTeleport);
  void Attack(float dt);
  void AfterCatch(float dt);

  dh::Ref<dh::Animator> animator_;  // the first Animator on her object or its children
};

}  // namespace duskhouse
