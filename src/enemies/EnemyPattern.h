// The enemy family: the granny (HumanMa), the grandpa (HumanPa) and the dog (DogGrandpa) run one
// frame, written here once. Each frame, in this order:
//   1. pause and sight: a paused game holds the enemy where it stands (the rest of the frame
//      runs all the same); a sighting raises its flag (MaSee, PaSee, DogSee), restarts its
//      memory and search timers, makes the player its target and, within kCatchDistance when
//      it is not catching already, starts the catch (state 3); `memory` seconds after the last
//      sighting the flag drops and the target is the player's position once more;
//   2. the enemy's own step after sight (the grandpa's alarm);
//   3. the state step: 0 walk (Walk), 1 search or wait, then a new target (PickTarget), 2
//      stunned, 3 the catch: the player held, the kick after the wind-up knocks the catch
//      camera over, 4 the after-catch view with its ad step, then the respawn at
//      "SpawnPoint" (or the chapter's restart, or the bad end in hard mode); 5 and up are the
//      enemy's own (OwnState: the dog eating);
//   4. stuck detection: standing still while walking, then a new target;
//   5. the enemy's own step after the frame (the dog's meat).
// A bullet ("bullet" tag) entering its trigger stuns it, except while it catches.
//
// What differs between them is data, one EnemyRow each (the table is EnemyFamily.cpp): its
// sight angles, speeds, memory, stun time, animation flags, sounds, how the catch ends. What
// differs in behaviour (the granny's patrol, the grandpa's post and alarm, the dog's points,
// meat and dark-key door) is in the enemies' own files through the hooks below.
//
// Writing one:
//   class Granny : public EnemyPattern {
//     DH_COMPONENT(Granny, EnemyPattern)
//    public:
//     Granny() : EnemyPattern(EnemyFamily::Granny, {&PositionGo, &PositionOld, &Camera,
//                                                   &CameraPos, &CameraRot, &Home}) {}
//    private:
//     void OnSceneStart() override;  // its own targets
//     void PickTarget() override;    // where it goes when a search ends or it is stuck
//   };
//
// Everything here runs once per frame per enemy: nothing allocates, and objects are looked up
// through the name index only at the rare moments of a catch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Ref.h"
#include "math/Vec.h"

namespace dh {
class Animator;
class AudioSource;
class Collider;
class GameObject;
class NavMeshAgent;
class Transform;
class World;
}  // namespace dh

namespace duskhouse {

// One enemy's constants: its row of the family table (EnemyFamily).
struct EnemyRow {
  const char* name;         // the class, in log lines
  const char* catchCamera;  // the scene object of its catch camera
  int32_t* see;             // its sighting flag in VariblesGlobal

  struct Flags {
    const char* cleared[5];  // the animator flags SetAnimate clears, in this order
    const char* walk;        // state 0; the step loop is heard only under walk or walk2
    const char* walk2;       // a second walking flag; null: none
    const char* search;      // state 1
    const char* idle;        // standing still while walking
    const char* attack;      // state 3, until the kick
    const char* afterKick;   // set at the kick; null: the attack flag stays on
  } flags;

  struct Sight {
    float angle[4];  // AngleSee by GameMode (ghost, classic, hard, easy), degrees
    float allRound;  // metres within which it sees all around
    float memory;    // seconds it remembers a sighting
  } sight;

  struct Pace {
    float byMode[4];   // agent speed by GameMode, m/s; 0 leaves the scene's own
    float chase;       // m/s from every sighting on; 0 leaves the speed
    float arrival;     // metres from PositionGo counted as arrived
    float searchTime;  // seconds of state 1 after an arrival
  } pace;

  float stunTime;  // seconds of state 2

  struct Kick {
    float windUp;           // seconds from the catch to the kick (TimerAttack)
    bool bloodAtOnce;       // the blood overlay from the catch's first frame (else at the kick)
    float force;            // newtons pushing the catch camera over; 0: VariblesGlobal::SpeedKick
    const char* growl;      // sound when a catch starts; null: none
    const char* sounds[2];  // sounds of the kick, in this order; null: none
    const char* laughs[2];  // a draw i of 0..laughOdds-1 plays laughs[i] when there is one
    int laughOdds;          // 0: no draw
  } kick;

  struct Respawn {
    const char* log;      // game log line at the respawn; null: none
    bool customAd;        // ADSS::ShowCustomAd at the respawn
    int nextState;        // the state after the view (0 walk, 1 wait)
    int badEnd;           // hard mode: BadEndNumber, then "badend"; -1: no bad end
    const char* restart;  // the scene reloaded instead, while RestartsChapter(); null: never
  } respawn;
};

class EnemyPattern : public dh::Component {
  DH_COMPONENT(EnemyPattern, Component)
 public:
  static constexpr float kEyeHeight = 1.7f;       // metres above the enemy's origin
  static constexpr float kAimHeight = 0.8f;       // metres above the player's origin
  static constexpr float kSightRange = 50.0f;     // metres between the two origins, inclusive
  static constexpr float kCatchDistance = 2.0f;   // metres: a sighting this close is a catch
  static constexpr float kStillStep = 0.01f;      // metres per frame below which one stands still
  static constexpr float kStuckTime = 6.0f;       // seconds of standing still in state 0
  static constexpr float kAfterCatchTime = 4.0f;  // seconds of the after-catch view
  static constexpr float kAdMoment = 1.0f;        // seconds left of that view when the ad step runs
  static constexpr float kCameraTilt = 45.0f;     // degrees the kick turns the catch camera about z

  // The scene objects and tags a catch works with.
  static constexpr const char* kSpawnPoint = "SpawnPoint";
  static constexpr const char* kDeathText = "IcoSkullText";
  static constexpr const char* kPlayer = "FPSController";
  static constexpr const char* kPlayerHeadTag = "PlayerHead";
  static constexpr const char* kBulletTag = "bullet";
  static constexpr const char* kDieFlag = "die";  // the stun's flag, for all of them

  // Its own fields under its own names (the catch camera, its kept pose, where it goes back
  // after a catch) and its class's static target and last position, which the frame works on.
  struct Own {
    dh::Vec3* PositionGo;
    dh::Vec3* PositionOld;
    dh::Ref<dh::GameObject>* camera;
    dh::Vec3* cameraPos;  // the catch camera's local position at scene start
    dh::Vec3* cameraRot;  // its local Euler angles at scene start, degrees
    dh::Vec3* home;       // where it is put after a catch
  };

  dh::Ref<dh::GameObject> Player;          // "FPSController"
  dh::Ref<dh::AudioSource> StepSound;      // step loop on its own object, heard only walking
  dh::Ref<dh::NavMeshAgent> navMeshAgent;  // its own agent
  std::string AnimT2;                      // the flag SetAnimate set last; "" at first
  int State = 0;                           // 0 walk, 1 search, 2 stunned, 3 attack, 4 after catch
  int StateAD = 0;                         // 1 once the ad step of the current catch has run
  float TimerSearch = 0;                   // seconds left searching (waiting)
  float TimerDie = 0;                      // seconds left stunned
  float TimerZastryala = 0;                // seconds stood still while walking
  float TimerAttack;                       // seconds left to the kick; the row's wind-up
  float TimerAttackOfftime = kAfterCatchTime;  // seconds left of the after-catch view
  float TimerSee = 0;                          // seconds since it last saw the player
  std::string sceneName;                       // the active scene at start
  float AngleSee;                              // sight angle, degrees (the row's, by mode)

  const EnemyRow& row() const { return row_; }

  void Start() final;
  void Update() final;
  void OnTriggerEnter(dh::Collider& other) final;

 protected:
  EnemyPattern(const EnemyRow& row, const Own& own);

  // Hooks, in the order the frame calls them.
  // Its own set-up, after the shared lookups and before the catch camera is kept and the
  // game mode's angle and speed applied.
  virtual void OnSceneStart() {}
  // Right after sight and memory.
  virtual void AfterSight() {}
  // State 0. Default: SetAnimate(walk), GoDefault().
  virtual void Walk();
  // Walk on to PositionGo; on arrival state 1 for the row's search time.
  virtual void GoDefault();
  // A new target: when a search ends and when it has stood still too long.
  virtual void PickTarget() = 0;
  // States 5 and up.
  virtual void OwnState(float /*dt*/) {}
  // Whether it can see in its present state (a stunned enemy cannot).
  virtual bool Looks() const { return State != 2; }
  // Whether a catch reloads the row's restart scene instead of the respawn.
  virtual bool RestartsChapter() const { return false; }
  // After stuck detection, last in the frame.
  virtual void AfterFrame() {}

  // Sets the one true flag of its animator: when `AnimT` differs from `AnimT2`, clears the
  // row's flags in their order and sets `AnimT`; the step loop is heard only under the row's
  // walking flags. Without an animator the flag is remembered all the same.
  void SetAnimate(const char* AnimT);
  // Stops the agent, clears its path, warps it to `PosTeleport`, gives it that as destination
  // and puts the object there: it stands there for the frame. The next destination sets it
  // walking again.
  void TeleporteT(dh::Vec3 PosTeleport);
  // Gives the agent PositionGo while farther than the row's arrival distance; false on arrival.
  bool WalkOn();
  void SetSpeed(float metresPerSecond);  // the agent's, when it has one

  // One content-error line naming what the enemy's scene lacks.
  void ReportMissing(std::string_view what) const;

 private:
  enum class Sighting { None, Seen, Caught };
  struct Geometry {
    dh::Vec3 eye;        // its position + (0, kEyeHeight, 0)
    dh::Vec3 aim;        // player position + (0, kAimHeight, 0)
    dh::Vec3 direction;  // unit vector from eye to aim; zero when they coincide
    float viewAngle = 0;  // degrees 0..180 between (player - it) and its forward; 0 if either is 0
    float distance = 0;   // metres between the two objects' origins
  };
  static Geometry Measure(const dh::Transform& self, const dh::Transform& player);
  // The ray from the eye towards the aim point, unlimited in length and against the default
  // layers, must first meet a collider tagged "PlayerHead" (its own colliders never block
  // it); the player must not be hidden or caught, the game mode not ghost, the origins within
  // kSightRange, and the player inside AngleSee or within the row's all-round range.
  bool Sees(const Geometry& g) const;
  Sighting Watch();
  void Attack(float dt);
  void AfterCatch(float dt);
  // The end of the after-catch view: the duct overlay flag and the hold cleared, the catch
  // counted and shown in "IcoSkullText", the camera restored and switched off, the blood
  // overlay off.
  void EndCatchView();
  // The player at "SpawnPoint", his character controller switched off for the move.
  void MovePlayerToSpawn();
  void PlaySound(const char* resource);

  const EnemyRow& row_;
  Own own_;
  dh::Ref<dh::Animator> animator_;  // the first Animator on its object or its children
};

}  // namespace duskhouse
