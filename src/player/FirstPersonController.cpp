/*
 * Moves the player in two rhythms that share the member state. Update, once per rendered frame,
 * sets the speed, turns the view, copies the jump input and notices landings; FixedUpdate reads
 * the stick, builds m_MoveDir, moves the controller and then advances footsteps and camera from
 * the velocity of that move. m_MoveDir keeps its y between steps, which is how a fall gathers
 * speed, while x and z are set afresh. Start must have run first, since it finds the controller,
 * camera and audio source the rest relies on.
 */
#include "player/FirstPersonController.h"

#include <cmath>
#include <utility>

#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "physics/ControllerColliderHit.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "render/Camera.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::Json;
using dh::LoadContext;
using dh::Vec2;
using dh::Vec3;
using VG = VariblesGlobal;

namespace {

// Reads an object of settings member by member; an unknown member is reported by name, the
// others still count.
class SettingsReader {
 public:
  SettingsReader(const Json& j, LoadContext& ctx) : j_(j), ctx_(ctx), ok_(j.is_object()) {
    if (!ok_) ctx_.Error("expected an object of settings");
  }
  // Reads straight into the member, so a setting missing from the data keeps its default. After a
  // failed read the chain goes on, which lets one load report several mistakes.
  template <class M>
  SettingsReader& Member(const char* name, M& member) {
    if (!ok_) return *this;
    if (count_ < kMaxNames) names_[count_++] = name;
    if (auto it = j_.find(name); it != j_.end() && !dh::FieldCodec<M>::Read(*it, member, ctx_))
      bad_ = true;
    return *this;
  }
  // Has to come last in the chain: it compares the keys in the data with the names gathered by
  // Member, and a misspelt key makes the whole read fail.
  bool Done() {
    if (!ok_) return false;
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      bool known = false;
      for (int i = 0; i < count_ && !known; ++i) known = it.key() == names_[i];
      if (!known) {
        ctx_.Error("unknown setting '" + it.key() + "'");
        bad_ = true;
      }
    }
    return !bad_;
  }

 private:
  // Must be at least the number of Member calls in the longest chain (six, for m_MouseLook). A
  // name past the limit is not stored, so Done would report its key as unknown.
  static constexpr int kMaxNames = 8;
  const Json& j_;
  LoadContext& ctx_;
  bool ok_;
  bool bad_ = false;
  const char* names_[kMaxNames] = {};
  int count_ = 0;
};

constexpr float kMinDirection = 0.00001f;  // shorter projected directions count as none

}  // namespace

DH_REFLECT(FirstPersonController) {
  using namespace dh::lookup;
  // The view turns through the main camera (his own child, else the scene's).
  t.Looks({Tag("MainCamera")});
  using F = FirstPersonController;
  t.Field("m_IsWalking", &F::m_IsWalking)
      .Field("m_WalkSpeed", &F::m_WalkSpeed)
      .Field("m_RunSpeed", &F::m_RunSpeed)
      .Field("m_RunstepLenghten", &F::m_RunstepLenghten)
      .Field("m_JumpSpeed", &F::m_JumpSpeed)
      .Field("m_StickToGroundForce", &F::m_StickToGroundForce)
      .Field("m_GravityMultiplier", &F::m_GravityMultiplier)
      .FieldFn("m_MouseLook",
               [](dh::Component& c, const Json& j, LoadContext& ctx) {
                 MouseLook& m = static_cast<F&>(c).m_MouseLook;
                 return SettingsReader(j, ctx)
                     .Member("clampVerticalRotation", m.clampVerticalRotation)
                     .Member("MinimumX", m.MinimumX)
                     .Member("MaximumX", m.MaximumX)
                     .Member("smooth", m.smooth)
                     .Member("smoothTime", m.smoothTime)
                     .Member("lockCursor", m.lockCursor)
                     .Done();
               })
      .Field("m_UseFovKick", &F::m_UseFovKick)
      .FieldFn("m_FovKick",
               [](dh::Component& c, const Json& j, LoadContext& ctx) {
                 FOVKick& k = static_cast<F&>(c).m_FovKick;
                 return SettingsReader(j, ctx)
                     .Member("FOVIncrease", k.FOVIncrease)
                     .Member("TimeToIncrease", k.TimeToIncrease)
                     .Member("TimeToDecrease", k.TimeToDecrease)
                     .Member("IncreaseCurve", k.IncreaseCurve)
                     .Done();
               })
      .Field("m_UseHeadBob", &F::m_UseHeadBob)
      .FieldFn("m_HeadBob",
               [](dh::Component& c, const Json& j, LoadContext& ctx) {
                 CurveControlledBob& b = static_cast<F&>(c).m_HeadBob;
                 return SettingsReader(j, ctx)
                     .Member("HorizontalBobRange", b.HorizontalBobRange)
                     .Member("VerticalBobRange", b.VerticalBobRange)
                     .Member("Bobcurve", b.Bobcurve)
                     .Member("VerticaltoHorizontalRatio", b.VerticaltoHorizontalRatio)
                     .Done();
               })
      .FieldFn("m_JumpBob",
               [](dh::Component& c, const Json& j, LoadContext& ctx) {
                 LerpControlledBob& b = static_cast<F&>(c).m_JumpBob;
                 return SettingsReader(j, ctx)
                     .Member("BobDuration", b.BobDuration)
                     .Member("BobAmount", b.BobAmount)
                     .Done();
               })
      .Field("m_StepInterval", &F::m_StepInterval)
      .Field("m_FootstepSounds", &F::m_FootstepSounds)
      .Field("m_JumpSound", &F::m_JumpSound)
      .Field("m_LandSound", &F::m_LandSound)
      .Field("TimeLeftenergy", &F::TimeLeftenergy)
      .Field("RunAxis", &F::RunAxis)
      .Field("JumpAxis", &F::JumpAxis);
}

void FirstPersonController::Start() {
  // The step, jump and landing sounds are made now rather than in the frame of the first step.
  for (const dh::AudioClip& c : m_FootstepSounds) c.Resolve(world());
  m_JumpSound.Resolve(world());
  m_LandSound.Resolve(world());
  m_CharacterController = gameObject().GetComponent<dh::CharacterController>();
  if (!m_CharacterController)
    dh::Log::Error("FirstPersonController on '" + gameObject().name() +
                   "' needs a CharacterController on its object; it will not move");
  // The main camera is the player's own (the hiding, catch and climb cameras are not tagged).
  std::vector<dh::Camera*> cameras;
  gameObject().GetComponentsInChildren<dh::Camera>(cameras, true);
  for (dh::Camera* c : cameras)
    if (c->gameObject().CompareTag("MainCamera")) {
      m_Camera = c;
      break;
    }
  // Used only when no child camera carries the tag.
  if (!m_Camera) m_Camera = dh::Camera::main(world());
  if (dh::Camera* cam = m_Camera.get()) {
    // The rest position has to be taken before the first bob moves the camera; the bob and the
    // landing dip are both measured from it.
    m_OriginalCameraPosition = cam->transform().localPosition();
    m_FovKick.Setup(cam);
    m_HeadBob.Setup(m_OriginalCameraPosition, m_StepInterval);
    m_MouseLook.Init(transform(), cam->transform());
    if (world().scenes().activeSceneName() == "game") cam->farClipPlane = 100;
  } else {
    dh::Log::Error("FirstPersonController on '" + gameObject().name() +
                   "' found no main camera; the view will not turn");
  }
  m_StepCycle = 0;
  // Both values start at 0, so the first movement already passes the mark and sounds a step
  // instead of waiting for a whole interval.
  m_NextStep = m_StepCycle / 2;
  m_Jumping = false;
  m_AudioSource = gameObject().GetComponent<dh::AudioSource>();
  wasWalking_ = m_IsWalking;
}

void FirstPersonController::Update() {
  // Overwrites the speed from the data every frame. With EnergySpeed at 2, standing gives 4 + 2 =
  // 6 m/s and crouching 2 + 2 * 0.5 = 3 m/s.
  m_RunSpeed =
      VG::PositionUP ? kStandSpeed + VG::EnergySpeed : kCrouchSpeed + VG::EnergySpeed * 0.5f;
  // Comes before the controller check below, so the view still turns when there is no controller.
  RotateView();
  m_Jump = JumpAxis;

  const float dt = world().time().deltaTime();
  if (m_UseFovKick) m_FovKick.Tick(m_Camera.get(), dt);
  dh::CharacterController* cc = m_CharacterController.get();
  if (!cc) return;
  const bool grounded = cc->isGrounded();
  // Landing is the change from airborne to grounded between two frames. m_PreviouslyGrounded
  // starts false, so the first grounded frame also counts as a landing, with its dip and sound.
  if (!m_PreviouslyGrounded && grounded) {
    m_JumpBob.DoBobCycle();
    PlayLandingSound();
    m_MoveDir.y = 0;
    m_Jumping = false;
  }
  // Drops the downward speed that held the player to the ground (10 m/s by default), so the fall
  // starts from rest. A jump is left out because its upward speed must survive.
  if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0;  // walked off an edge
  m_PreviouslyGrounded = grounded;
}

void FirstPersonController::RotateView() {
  if (dh::Camera* cam = m_Camera.get())
    m_MouseLook.LookRotation(transform(), cam->transform(), world().time().deltaTime(),
                             world().input());
}

void FirstPersonController::GetInput(float& speed) {
  speed = m_IsWalking ? m_WalkSpeed : m_RunSpeed;
  m_Input = RunAxis;
  if (!std::isfinite(m_Input.x) || !std::isfinite(m_Input.y)) m_Input = Vec2();  // a stick that is not a number
  // A diagonal push of (1, 1) has length 1.41 and is cut to about (0.71, 0.71), so diagonals are
  // no faster. A half push such as (0.3, 0.4) keeps its length of 0.5.
  if (m_Input.sqrMagnitude() > 1) m_Input = m_Input.normalized();
  // The kick fires only when the walking state changes while moving; nothing in play changes it.
  if (m_IsWalking != wasWalking_ && m_UseFovKick && m_CharacterController &&
      m_CharacterController->velocity().sqrMagnitude() > 0) {
    if (!m_IsWalking)
      m_FovKick.KickUp();
    else
      m_FovKick.KickDown();
  }
  wasWalking_ = m_IsWalking;
}

void FirstPersonController::FixedUpdate() {
  dh::CharacterController* cc = m_CharacterController.get();
  if (!cc || !cc->isActiveAndEnabled()) return;
  const float dt = world().time().fixedDeltaTime();
  float speed = 0;
  GetInput(speed);

  // Along the ground under the feet: on a slope the walk follows its plane. The stick's
  // deflection sets the share of the speed (a full push walks at `speed`).
  Vec3 desired = transform().forward() * m_Input.y + transform().right() * m_Input.x;
  dh::RaycastHit hit;
  // Sweeps a sphere as wide as the controller down by half its height, skipping triggers and the
  // player's own object. With nothing below, the direction stays level.
  if (dh::Physics::SphereCast(world(), transform().position(), cc->radius(), Vec3::down(), hit,
                              cc->height() / 2, dh::Layer::AllLayers, dh::QueryTriggers::Ignore,
                              &gameObject()))
    desired = Vec3::ProjectOnPlane(desired, hit.normal);
  const float length = desired.magnitude();
  // Projection shortens the direction, so it is stretched back to the stick's deflection. A full
  // push straight up a 30 degree slope shrinks to 0.87 and returns to 1; its level part is then
  // 0.87, or about 3.5 m/s at speed 4. The length check avoids dividing by zero when the stick is
  // at rest.
  desired = length < kMinDirection ? Vec3() : desired * (m_Input.magnitude() / length);

  m_MoveDir.x = desired.x * speed;
  m_MoveDir.z = desired.z * speed;
  if (cc->isGrounded()) {
    // A steady downward speed instead of gathered gravity keeps the capsule on the ground over
    // slopes and small drops.
    m_MoveDir.y = -m_StickToGroundForce;
    if (m_Jump) {
      m_MoveDir.y = m_JumpSpeed;
      PlayJumpSound();
      // Used up here, so a second physics step within the same frame does not jump again; Update
      // copies the input anew next frame.
      m_Jump = false;
      m_Jumping = true;
    }
  } else {
    const dh::PhysicsWorld* physics = world().Get<dh::PhysicsWorld>();
    const Vec3 g = physics ? physics->gravity() : Vec3(0, -9.81f, 0);
    // Only y adds up over the steps. At gravity -9.81 and multiplier 2, a fall gains about 19.6
    // m/s each second.
    m_MoveDir = m_MoveDir + g * (m_GravityMultiplier * dt);
  }
  // Once not a number, the fall speed would stay so and every later move be refused.
  if (!std::isfinite(m_MoveDir.x) || !std::isfinite(m_MoveDir.y) || !std::isfinite(m_MoveDir.z)) m_MoveDir = Vec3();
  // Everything after this line reads the controller's velocity, so the move has to come first.
  m_CollisionFlags = cc->Move(m_MoveDir * dt);

  ProgressStepCycle(speed, dt);
  m_JumpBob.Tick(dt);
  UpdateCameraPosition(speed, dt);
  m_MouseLook.UpdateCursorLock(world().input());
}

// Adds the real velocity to the intended speed. Running at 4 m/s unhindered with m_RunstepLenghten
// 0.7 gives 4 + 4 * 0.7 = 6.8, so an interval of 5 means a step about every 0.74 seconds.
float FirstPersonController::BobSpeed(float speed) const {
  const dh::CharacterController* cc = m_CharacterController.get();
  return (cc ? cc->velocity().magnitude() : 0) + speed * (m_IsWalking ? 1 : m_RunstepLenghten);
}

// Expects a controller, which FixedUpdate has checked. The cycle advances only if the player
// really moves and the stick is pushed, so neither sliding nor pushing against a wall without
// moving makes steps.
void FirstPersonController::ProgressStepCycle(float speed, float dt) {
  const dh::CharacterController* cc = m_CharacterController.get();
  if (cc->velocity().sqrMagnitude() > 0 && (m_Input.x != 0 || m_Input.y != 0))
    m_StepCycle += BobSpeed(speed) * dt;
  if (!(m_StepCycle > m_NextStep)) return;
  m_NextStep = m_StepCycle + m_StepInterval;
  PlayFootStepAudio();
}

void FirstPersonController::PlayFootStepAudio() {
  if (!m_CharacterController->isGrounded()) return;
  dh::AudioSource* source = m_AudioSource.get();
  const int count = static_cast<int>(m_FootstepSounds.size());
  if (!source || count == 0) return;
  if (count == 1) {  // nothing to alternate with
    source->PlayOneShot(m_FootstepSounds[0]);
    return;
  }
  // Never the clip played last: it waits at index 0 and the draw starts at 1.
  const int n = world().random().Range(1, count);
  source->PlayOneShot(m_FootstepSounds[static_cast<size_t>(n)]);
  // Moves the clip just played to index 0, out of reach of the next draw. With two clips the draw
  // can only be 1, so they simply alternate.
  std::swap(m_FootstepSounds[static_cast<size_t>(n)], m_FootstepSounds[0]);
}

void FirstPersonController::PlayJumpSound() {
  if (dh::AudioSource* source = m_AudioSource.get(); source && !m_JumpSound.empty()) {
    source->clip = m_JumpSound;
    source->Play();
  }
}

void FirstPersonController::PlayLandingSound() {
  if (dh::AudioSource* source = m_AudioSource.get(); source && !m_LandSound.empty()) {
    source->clip = m_LandSound;
    source->Play();
  }
  // Sets the next footstep half a unit of cycle ahead, whether or not a landing clip exists, so it
  // does not sound together with the landing.
  m_NextStep = m_StepCycle + 0.5f;
}

void FirstPersonController::UpdateCameraPosition(float speed, float dt) {
  dh::Camera* cam = m_Camera.get();
  if (!m_UseHeadBob || !cam) return;
  dh::Transform& t = cam->transform();
  const dh::CharacterController* cc = m_CharacterController.get();
  Vec3 p;
  if (cc->velocity().magnitude() > 0 && cc->isGrounded()) {
    // The bob yields a complete local position built on the rest position, so the dip is
    // subtracted afterwards and does not pile up from step to step.
    p = m_HeadBob.DoHeadBob(BobSpeed(speed), dt);
    p.y -= m_JumpBob.Offset();
  } else {
    p = t.localPosition();
    // Standing still or in the air, x and z stay where the bob left them and only the height
    // returns to rest, less any dip still running.
    p.y = m_OriginalCameraPosition.y - m_JumpBob.Offset();
  }
  t.SetLocalPosition(p);
}

void FirstPersonController::OnControllerColliderHit(const dh::ControllerColliderHit& hit) {
  // What the player stands on is not pushed, nor what has no body or is moved by script.
  if (hit.normal.y > 0.7f) return;
  dh::Rigidbody* body = hit.rigidbody;
  if (!body || body->isKinematic() || !m_CharacterController) return;
  // The controller's velocity is that of its last move, which is nothing once the body blocks
  // it; pushed with the walk being attempted, the body gives way instead of standing firm.
  Vec3 push = m_CharacterController->velocity();
  // Level part only, so the downward sticking speed does not press on the body. Walking at 4 m/s
  // into a crate that stops the player gives velocity 0 but attempt 4, hence an impulse of 0.4.
  const Vec3 attempt(m_MoveDir.x, 0, m_MoveDir.z);
  if (attempt.sqrMagnitude() > push.sqrMagnitude()) push = attempt;
  body->AddForceAtPosition(push * kPushFactor, hit.point, dh::ForceMode::Impulse);
}

}  // namespace duskhouse
