// The grandpa's dog in chapter 2. It follows the grandpa until he has reached his chapter-2
// position (VariblesGlobal::game2_PosGrandPA), then patrols the dog points: only 0 and 1 while
// the dark-key door ("doorKeyDark") is locked, all four once it is open; the canoe paddle in the
// player's hand sends it to point 2 and the wood to point 3. It sees farther around itself than
// the humans (12 m, 4 s of memory), runs at 9 m/s once it has seen the player, and the meat
// within 7 m of it makes it stop everything else and eat for 60 s.
//
// A catch restarts the chapter while the door is locked and respawns the player once it is open.
// Sight, memory, stun, catch and the after-catch view are the family's (EnemyPattern) with its
// row of EnemyFamily; here are its points, its meat and its door.
//
// Its object carries a NavMeshAgent, a kinematic Rigidbody with a trigger, a step-loop
// AudioSource and an Animator with "isIdle", "isWalking", "isWalking2", "isAttacking", "isEat"
// and "die"; its catch camera is the scene object "CameraDogPA".
//
// States: 0 walk (wait on arrival within 2.5 m), 1 wait, 2 stunned (5 s), 3 attack (the kick
// after 1.5 s), 4 after catch (4 s), 5 eating.
#pragma once

#include "core/Ref.h"
#include "enemies/EnemyPattern.h"
#include "math/Vec.h"

namespace duskhouse {

class DogGrandpa : public EnemyPattern {
  DH_COMPONENT(DogGrandpa, EnemyPattern)
 public:
  static constexpr float kStartSpeed = 3.6f;    // m/s until it has seen the player or patrols
  static constexpr float kEatSpeed = 3.0f;      // m/s while going for the meat
  static constexpr float kMeatReach = 7.0f;     // metres: closer meat starts the eating
  static constexpr float kEatTime = 60.0f;      // seconds
  static constexpr float kEatDistance = 2.0f;   // metres from the meat where it eats
  static constexpr float kNoticeRange = 10.0f;  // metres: a player this near is told about it

  DogGrandpa();

  dh::Ref<dh::GameObject> CameraGrandMA;  // its catch camera, "CameraDogPA"
  dh::Ref<dh::GameObject> GrandPA;        // the grandpa it follows
  dh::Ref<dh::GameObject> gm_meat;        // the meat in the world (active or not)
  dh::Ref<dh::GameObject>
      doorKeyDark;   // the dark-key door; its Door's Lock steers patrol and catch
  dh::Vec3 DogPos1;  // patrol points, from "DogPos0" .. "DogPos3"
  dh::Vec3 DogPos2;
  dh::Vec3 DogPos3;
  dh::Vec3 DogPos0;
  dh::Vec3 CameraGrandMApos;  // the catch camera's local position at scene start
  dh::Vec3 CameraGrandMArot;  // its local Euler angles at scene start, degrees
  dh::Vec3 HumanMaPos;        // its position at scene start; it goes back after a catch
  float TimerEat = 0;         // seconds left eating

  static inline dh::Vec3 PositionGo;   // its target
  static inline dh::Vec3 PositionOld;  // its position at the end of its last frame
  static void ResetStatics();

 private:
  void OnSceneStart() override;
  void GoDefault() override;
  void PickTarget() override { GeneratePosition(); }
  void OwnState(float dt) override { Eat(dt); }
  // A stunned or eating dog sees nothing.
  bool Looks() const override { return State != 2 && State != 5; }
  // Caught before the dark-key door is open: the chapter starts again.
  bool RestartsChapter() const override { return DoorLocked(); }
  // The meat, after the state step: it overrides a stun at once.
  void AfterFrame() override { SmellMeat(); }

  void GeneratePosition();
  void Eat(float dt);
  void SmellMeat();
  // The dark-key door is still locked. A scene without the door counts as open.
  bool DoorLocked() const;
};

}  // namespace duskhouse
