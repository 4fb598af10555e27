// What the granny (HumanMa), the grandpa (HumanPa) and the dog (DogGrandpa) do alike: how they
// look for the player, how they switch their one animation flag, how they freeze in place, when
// they count as stuck, and the catch: the catch camera knocked over by the kick, the held item
// dropped, the after-catch view with its ad step, and the player put back at "SpawnPoint".
//
// Each enemy keeps its own fields, constants and state machine and calls these steps from its
// Update; the differences between them (sight angles, all-round range, memory, stun length,
// sounds, what a respawn leads to) stay in the enemies' own files.
//
// Everything here runs once per frame per enemy: nothing allocates, and objects are looked up
// through the name index only at the rare moments of a catch.
#pragma once

#include <string>
#include <string_view>

#include "math/Vec.h"

namespace dh {
class Animator;
class AudioSource;
class GameObject;
class NavMeshAgent;
class Transform;
class World;
}  // namespace dh

namespace duskhouse {

class EnemyPattern {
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

  // Where the enemy looks from and to, this frame.
  struct Geometry {
    dh::Vec3 eye;        // its position + (0, kEyeHeight, 0)
    dh::Vec3 aim;        // player position + (0, kAimHeight, 0)
    dh::Vec3 direction;  // unit vector from eye to aim; zero when they coincide
    float viewAngle =
        0;  // degrees 0..180 between (player - it) and its forward; 0 if either is zero
    float distance = 0;  // metres between the two objects' origins
  };
  static Geometry Measure(const dh::Transform& self, const dh::Transform& player);

  // The sight test: the ray from the eye towards the aim point, unlimited in length and against
  // the default layers, must first meet a collider tagged "PlayerHead"; the player must not be
  // hidden or caught (PlayerHide 0), the game mode must not be ghost, the origins must lie within
  // kSightRange, and the player must be inside the sight angle or within `allRound` metres.
  // `canLook` is false in the states in which the enemy sees nothing (stunned, eating). The
  // enemy's own colliders never block its ray.
  static bool Sees(dh::World& world, const dh::GameObject& self, const Geometry& g, float angleSee,
                   float allRound, bool canLook);

  // An enemy's own hunting fields, by reference: each enemy names and keeps them itself.
  struct Hunt {
    int& State;
    int& see;  // its flag in VariblesGlobal: MaSee, PaSee or DogSee
    float& TimerSee;
    float& TimerSearch;
    dh::Vec3& PositionGo;
  };
  struct Eyes {
    float angleSee;  // degrees of its sight angle (by game mode)
    float allRound;  // metres within which it sees all around
    float memory;    // seconds it remembers a sighting
    bool canLook;    // false in the states in which it sees nothing
  };
  enum class Sighting { None, Seen, Caught };
  // The opening of every enemy's frame, in this order: a paused game holds it where it stands
  // (the rest of the frame runs all the same); a sighting raises its flag, restarts its memory
  // and search timers, makes the player its target and, within kCatchDistance when it is not
  // catching already (states 3, 4), starts the catch (state 3); `memory` seconds after the last
  // sighting the flag drops and the target is the player's position once more. Returns what
  // this frame's sight test found (Caught only on the frame the catch starts).
  static Sighting Watch(dh::World& world, dh::GameObject& self, dh::NavMeshAgent* agent,
                        const dh::GameObject* player, const Eyes& eyes, const Hunt& hunt);

  // Sets the one true flag of the enemy's animator: when `AnimT` differs from `AnimT2`, clears
  // `flags` in their order and sets `AnimT`; the step loop is heard (volume 1) only while
  // `walking`. `animator` and `stepSound` may be null (the flag is remembered all the same).
  static void SetAnimate(dh::Animator* animator, dh::AudioSource* stepSound, std::string& AnimT2,
                         std::string_view AnimT, const char* const* flags, int flagCount,
                         bool walking);

  // Stops the agent, clears its path, warps it to `p`, gives it `p` as its destination and puts
  // the object there: the enemy stands at `p` for the frame. The next SetDestination sets it
  // walking again.
  static void TeleporteT(dh::NavMeshAgent* agent, dh::Transform& self, dh::Vec3 p);

  // Stuck detection for one frame. Standing still (moved less than kStillStep since `old`)
  // counts only while walking (state 0); more than kStuckTime of it gives up the target.
  enum class Stillness { Moving, Still, GaveUp };
  static Stillness StuckStep(dh::Vec3 old, dh::Vec3 now, bool walking, float dt,
                             float& TimerZastryala);

  // The catch camera: at scene start its local pose is kept and the camera switched off.
  static void KeepCatchCamera(dh::GameObject* camera, dh::Vec3& localPosition,
                              dh::Vec3& localEuler);
  // The kick: the camera turns kCameraTilt degrees down about its z axis (world Euler angles),
  // its body is let go and pushed once, in force mode, by `force` newtons along its right vector,
  // so the view topples.
  static void KickCatchCamera(dh::GameObject* camera, float force);
  // After the catch: the body is held again, the camera back at its kept local pose, switched off.
  static void RestoreCatchCamera(dh::GameObject* camera, dh::Vec3 localPosition,
                                 dh::Vec3 localEuler);

  // Holding a caught player: he cannot move, shoot or be seen, and the drink wears off.
  static void HoldCaughtPlayer();
  // The kick knocks the held item out of his hand (dropped where he stands).
  static void DropHeldItem();
  // The ad step of the after-catch view, once per catch when at most kAdMoment seconds are left:
  // the shared latch ADcounter alternates, raising ShowADinter on every second catch by anyone.
  static void AdStep(float TimerAttackOfftime, int& StateAD);
  // The end of the after-catch view shared by all three: the duct overlay flag and the hold
  // cleared, the catch counted and shown in "IcoSkullText", the camera restored and switched
  // off, the blood overlay off.
  static void EndCatchView(dh::World& world, dh::GameObject* camera, dh::Vec3 localPosition,
                           dh::Vec3 localEuler);
  // The player at "SpawnPoint", his character controller switched off for the move and on again.
  static void MovePlayerToSpawn(dh::World& world, dh::GameObject* player);

  // A one-shot sound resource ("sound/kickSound"); it removes itself.
  static void PlaySound(dh::World& world, std::string_view resource);

  // One content-error line naming what an enemy's scene lacks.
  static void ReportMissing(std::string_view enemy, std::string_view what);
};

}  // namespace duskhouse
