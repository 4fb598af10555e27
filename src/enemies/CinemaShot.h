// What the scripted shots share: the one-flag animation switch of the figures, one-shot sounds,
// the death panel at the end of a bad ending, the look target moved by rate x frame time, and
// the physics push that knocks a shot's camera over.
//
// Everything here is called from per-frame code: nothing allocates (the sound and panel
// resources are built only at the moment a shot asks for them) and nothing scans the world.
#pragma once

#include <string>
#include <string_view>

#include "core/Ref.h"
#include "math/Vec.h"

namespace dh {
class Animator;
class AudioSource;
class Component;
class GameObject;
class Rigidbody;
class Transform;
class World;
}  // namespace dh

namespace duskhouse {

class CinemaShot {
 public:
  // The flags of the shipped controllers "Anim/Human" and "Anim/Dog", in the order they are
  // cleared.
  static constexpr const char* kHumanFlags[5] = {"die", "search", "idle", "attack", "walk"};
  static constexpr const char* kDogFlags[5] = {"isIdle", "isWalking", "isWalking2", "isAttacking",
                                               "isEat"};
  static constexpr int kFlagCount = 5;

  // The death panel of a bad ending: "UI/PanelDeath" put up under "Canvas" as "mPanelDead".
  static constexpr const char* kDeathPanelResource = "UI/PanelDeath";
  static constexpr const char* kDeathPanelName = "mPanelDead";

  // Nothing when `AnimT` equals `AnimT2`; otherwise remembers it, clears `flags` in order on
  // `animator` and sets `AnimT`. A null animator only remembers (a figure without a rig still
  // plays its shot). No sound is touched.
  static void SetAnimate(dh::Animator* animator, std::string& AnimT2, std::string_view AnimT,
                         const char* const* flags);

  // A one-shot sound or effect resource; it removes itself (its Destroy timer). A missing
  // resource is logged by the loader and the shot goes on.
  static void Spawn(dh::World& world, std::string_view resource);
  static void SpawnAt(dh::World& world, std::string_view resource, dh::Vec3 position);

  static dh::GameObject* OpenDeathPanel(dh::World& world);

  // One frame of a step timeline (the bad endings' thirteen steps): the current step's timer
  // runs down by `dt` and, once it is below 0, the next step begins. At most one step per frame,
  // however long the frame: the new step's timer starts counting on the next frame.
  static void AdvanceTimeline(float* timers, int steps, int& state, float dt);

  // `pos` += `rate` x `dt`, then the target (when it still exists) is put at `pos`.
  static void MoveTarget(dh::Vec3& pos, dh::GameObject* target, dh::Vec3 rate, float dt);

  // Turns `self` to look at `target`; nothing when the target is gone or sits on `self`.
  static void LookAt(dh::Transform& self, const dh::GameObject* target);

  // The start of a bad ending's camera. When `number` is not the ending being played
  // (BadEndNumber) the camera's object goes and the answer is false. Otherwise it keeps its own
  // position in `CamPos`, finds its look target by name (active only: one error line and the
  // view stays put without it) and the target's position, and its drag sound on the object.
  static bool StartEndingCamera(dh::Component& self, int number, const char* lookTarget,
                                dh::Vec3& CamPos, dh::Vec3& LookPos,
                                dh::Ref<dh::GameObject>& LookCamera1,
                                dh::Ref<dh::AudioSource>& Drag);

  // Gives `camera` a rigid body of its own (the default body: 1 kg, gravity on) and applies
  // `force` once in force mode, so the next fixed step throws it. Returns the body.
  static dh::Rigidbody* Push(dh::GameObject& camera, dh::Vec3 force);
};

}  // namespace duskhouse
