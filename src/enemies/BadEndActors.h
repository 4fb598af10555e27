// The figures of the two bad endings in "badend": the granny and the grandpa, who turn towards
// a point set in the scene and play the cue their ending's camera gives them through the static
// `Action`, and the three dogs, who run to "GrandPa1" when the grandpa whistles
// (VariblesGlobal::BadEndDog1). The second dog attacks and puts up the death panel.
//
// The humans' animators carry "die", "search", "idle", "attack", "walk"; the dogs' "isIdle",
// "isWalking", "isWalking2", "isAttacking", "isEat". No sound is touched by the flag switch.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Ref.h"
#include "math/Vec.h"

namespace dh {
class Animator;
class NavMeshAgent;
}  // namespace dh

namespace duskhouse {

// The granny of her ending: destroyed unless BadEndNumber is 0; attacks on cue.
class chapter1granny1granny : public dh::Component {
  DH_COMPONENT(chapter1granny1granny, Component)
 public:
  static constexpr float kTurn = 0.1f;  // share of the remaining turn taken each frame

  dh::Ref<dh::GameObject> Player;  // scene: the point she turns towards
  static inline int Action = 0;    // 1: attack (set by the ending's camera)
  std::string AnimT2;              // the flag last set

  void Start() override;
  void Update() override;

 private:
  dh::Ref<dh::Animator> animator_;
};

// The grandpa of his ending: destroyed unless BadEndNumber is 1. On cue he walks 2 s towards
// -z, searches for 2 s and then stands.
class chapter1grandpa1grandpa : public dh::Component {
  DH_COMPONENT(chapter1grandpa1grandpa, Component)
 public:
  static constexpr float kTurn = 0.1f;
  static constexpr float kWalkZ = -1.0f;  // metres per second

  dh::Ref<dh::GameObject> Player;  // scene: the point he turns towards
  static inline int Action = 0;    // 0 stand, 1 walk, 2 search, 3 idle
  std::string AnimT2;
  float Timer1 = 2.0f;  // seconds of walking
  float Timer2 = 2.0f;  // seconds of searching
  dh::Vec3 Pos;         // his position, moved while he walks

  void Start() override;
  void Update() override;

 private:
  dh::Ref<dh::Animator> animator_;
};

// What the three dogs share: an agent at a walking pace from scene start, the walk flag, and
// the run to "GrandPa1" once the whistle has sounded.
class BadEndDog : public dh::Component {
  DH_COMPONENT(BadEndDog, Component)
 public:
  static constexpr const char* kMaster = "GrandPa1";

  dh::Ref<dh::NavMeshAgent> navMeshAgent;
  std::string AnimT2;
  int Action = 0;  // 0 waiting, 2 running to "GrandPa1" (dog 2 also: 3 attack, 4 done)

  void Start() override;
  void Update() override;

 protected:
  // Agent speed from scene start, metres per second.
  virtual float StartSpeed() const = 0;
  void SetAnimate(const char* AnimT);

 private:
  dh::Ref<dh::Animator> animator_;
};

// The first and third dogs: they only come running.
class chapter1dog1 : public BadEndDog {
  DH_COMPONENT(chapter1dog1, BadEndDog)
 protected:
  float StartSpeed() const override { return 1.0f; }
};

class chapter1dog3 : public BadEndDog {
  DH_COMPONENT(chapter1dog3, BadEndDog)
 protected:
  float StartSpeed() const override { return 1.0f; }
};

// The second dog: 5 s after the whistle it charges (speed 11, the attack flag and bark), and
// 0.7 s later the player's last cry and the death panel end the grandpa's ending.
class chapter1dog2 : public BadEndDog {
  DH_COMPONENT(chapter1dog2, BadEndDog)
 public:
  static constexpr float kChargeSpeed = 11.0f;

  float Timer1 = 5.0f;  // seconds from the whistle to the charge
  float Timer2 = 0.7f;  // seconds from the charge to the death panel

  void Update() override;

 protected:
  float StartSpeed() const override { return 1.5f; }
};

}  // namespace duskhouse
