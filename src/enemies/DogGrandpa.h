// The grandpa's dog in chapter 2. It follows the grandpa until he has reached his chapter-2
// position (VariblesGlobal::game2_PosGrandPA), then patrols the dog points: only 0 and 1 while
// the dark-key door ("doorKeyDark") is locked, all four once it is open; the canoe paddle in the
// player's hand sends it to point 2 and the wood to point 3. It sees farther around itself than
// the humans (12 m, 4 s of memory), runs at 9 m/s once it has seen the player, and the meat
// within 7 m of it makes it stop everything else and eat for 60 s.
//
// A catch restarts the chapter while the door is locked and respawns the player once it is open.
//
// Its object carries a NavMeshAgent, a kinematic Rigidbody with a trigger, a step-loop
// AudioSource and an Animator with "isIdle", "isWalking", "isWalking2", "isAttacking", "isEat"
// and "die"; its catch camera is the scene object "CameraDogPA".
//
// States: 0 walk (wait on arrival within 2.5 m), 1 wait, 2 stunned (5 s), 3 attack (the kick
// after 1.5 s), 4 after catch (4 s), 5 eating.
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

class DogGrandpa : public dh::Component {
  DH_COMPONENT(DogGrandpa, Component)
 public:
  static constexpr float kAllRound = 12.0f;     // metres within which it sees all around
  static constexpr float kMemory = 4.0f;        // seconds it remembers a sighting
  static constexpr float kWaitTime = 5.0f;      // seconds at a patrol point
  static constexpr float kStunTime = 5.0f;      // seconds
  static constexpr float kAttackTime = 1.5f;    // seconds from the catch to the kick
  static constexpr float kArrival = 2.5f;       // metres from PositionGo counted as arrived
  static constexpr float kKickForce = 40.0f;    // newtons on the catch camera
  static constexpr float kStartSpeed = 3.6f;    // m/s until it has seen the player or patrols
  static constexpr float kRunSpeed = 9.0f;      // m/s
  static constexpr float kEatSpeed = 3.0f;      // m/s while going for the meat
  static constexpr float kMeatReach = 7.0f;     // metres: closer meat starts the eating
  static constexpr float kEatTime = 60.0f;      // seconds
  static constexpr float kEatDistance = 2.0f;   // metres from the meat where it eats
  static constexpr float kNoticeRange = 10.0f;  // metres: a player this near is told about it

  dh::Ref<dh::GameObject> Player;         // "FPSController"
  dh::Ref<dh::GameObject> CameraGrandMA;  // its catch camera, "CameraDogPA"
  dh::Ref<dh::GameObject> GrandPA;        // the grandpa it follows
  dh::Ref<dh::GameObject> gm_meat;        // the meat in the world (active or not)
  dh::Ref<dh::GameObject>
      doorKeyDark;   // the dark-key door; its Door's Lock steers patrol and catch
  dh::Vec3 DogPos1;  // patrol points, from "DogPos0" .. "DogPos3"
  dh::Vec3 DogPos2;
  dh::Vec3 DogPos3;
  dh::Vec3 DogPos0;
  dh::Ref<dh::AudioSource> StepSound;  // step loop, heard only while walking
  dh::Vec3 CameraGrandMApos;           // the catch camera's local position at scene start
  dh::Vec3 CameraGrandMArot;           // its local Euler angles at scene start, degrees
  dh::Vec3 HumanMaPos;                 // its position at scene start; it goes back after a catch
  dh::Ref<dh::NavMeshAgent> navMeshAgent;
  std::string AnimT2;               // the flag SetAnimate set last; "" at first
  int State = 0;                    // 0 walk, 1 wait, 2 stunned, 3 attack, 4 after catch, 5 eat
  int StateAD = 0;                  // 1 once the ad step of the current catch has run
  float TimerSearch = 0;            // seconds left waiting at a point
  float TimerDie = 0;               // seconds left stunned
  float TimerZastryala = 0;         // seconds stood still while walking
  float TimerAttack = kAttackTime;  // seconds left to the kick
  float TimerAttackOfftime = 4.0f;  // seconds left of the after-catch view
  float TimerSee = 0;               // seconds since it last saw the player
  float TimerEat = 0;               // seconds left eating
  std::string sceneName;            // the active scene at start (kept only)
  float AngleSee = 210;             // sight angle, degrees (easy 140, hard 240)

  static inline dh::Vec3 PositionGo;   // its target
  static inline dh::Vec3 PositionOld;  // its position at the end of its last frame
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
  void Eat(float dt);
  void SmellMeat();
  void SetSpeed(float metresPerSecond);
  // The dark-key door is still locked. A scene without the door counts as open.
  bool DoorLocked() const;

  dh::Ref<dh::Animator> animator_;
};

}  // namespace duskhouse
