/*
 * Holds a body's settings and passes them to the Bullet side while the body is registered there.
 * The pointer physics_ is the switch: OnEnable sets it and OnDisable clears it, and between the
 * two, velocities and forces go to BulletWorld. Outside that span the object's own fields answer
 * instead. Scene data fills the fields directly, past the setters, so Awake repeats their range
 * checks.
 */
#include "physics/Rigidbody.h"

#include <cmath>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "physics/BulletWorld.h"
#include "physics/PhysicsWorld.h"

namespace dh {

DH_REFLECT(Rigidbody) {
  t.Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("constraints", &Rigidbody::constraints_)
      .FieldFn("freezeRotation", [](Component& c, const Json& j, LoadContext& ctx) {
        bool on = false;
        if (!FieldCodec<bool>::Read(j, on, ctx)) return false;
        auto& rb = static_cast<Rigidbody&>(c);
        // Works on the three rotation bits and leaves the position bits alone: constraints 2 with
        // freezeRotation true becomes 2 | 112 = 114, and false turns 18 back into 2. A value that
        // fails to read changes nothing.
        if (on)
          rb.constraints_ |= RigidbodyConstraints::FreezeRotation;
        else
          rb.constraints_ &= ~RigidbodyConstraints::FreezeRotation;
        return true;
      });
}

void Rigidbody::SetMass(float kg) {
  // Written as !(kg > 0) so that NaN, for which every comparison is false, is refused as well.
  if (!(kg > 0) || !std::isfinite(kg) || kg == mass_) return;
  mass_ = kg;
  Changed();
}

void Rigidbody::SetDrag(float d) {
  if (!(d >= 0) || !std::isfinite(d)) return;
  drag_ = d;
  Changed();
}

void Rigidbody::SetAngularDrag(float d) {
  if (!(d >= 0) || !std::isfinite(d)) return;
  angularDrag_ = d;
  Changed();
}

void Rigidbody::SetKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  // Has its own notification instead of going through Changed().
  if (physics_) physics_->bullet().BodyKinematicChanged(*this);
}

void Rigidbody::SetUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  Changed();
}

void Rigidbody::SetConstraints(uint32_t c) {
  // Bits that name no axis go before the comparison, so passing 1 to an unconstrained body counts
  // as no change.
  c &= RigidbodyConstraints::FreezeAll;
  if (c == constraints_) return;
  constraints_ = c;
  Changed();
}

void Rigidbody::SetFreezeRotation(bool on) {
  SetConstraints(on ? constraints_ | RigidbodyConstraints::FreezeRotation
                    : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

// While the body is not registered, the fields alone carry the new value.
void Rigidbody::Changed() {
  if (physics_) physics_->bullet().BodyChanged(*this);
}

Vec3 Rigidbody::velocity() const {
  return physics_ ? physics_->bullet().Velocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (!IsFinite(v)) return;
  if (physics_)
    physics_->bullet().SetVelocity(*this, v);
  else
    velocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const {
  return physics_ ? physics_->bullet().AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (!IsFinite(w)) return;
  if (physics_)
    physics_->bullet().SetAngularVelocity(*this, w);
  else
    angularVelocity_ = w;
}

Vec3 Rigidbody::worldCenterOfMass() const {
  return physics_ ? physics_->bullet().CenterOfMass(*this) : transform().position();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (physics_) {
    physics_->bullet().AddForce(*this, force, mode);
  } else if (!isKinematic_ && IsFinite(force)) {
    // Without a simulation only the two instant modes have an effect: an impulse of 10 on mass 2
    // adds 5 m/s, a velocity change of 10 adds 10. Force and Acceleration need a fixed step to act
    // over, so they are dropped.
    if (mode == ForceMode::Impulse) velocity_ += force / mass_;
    if (mode == ForceMode::VelocityChange) velocity_ += force;
  }
}

// An unregistered body takes the push but not the turn, as `position` is then unused.
void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  if (physics_)
    physics_->bullet().AddForceAtPosition(*this, force, position, mode);
  else
    AddForce(force, mode);
}

// Has no fallback like AddForce: torque on an unregistered body is lost, in the instant modes too.
void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (physics_) physics_->bullet().AddTorque(*this, torque, mode);
}

bool Rigidbody::IsSleeping() const { return physics_ && physics_->bullet().IsSleeping(*this); }

void Rigidbody::WakeUp() {
  if (physics_) physics_->bullet().WakeUp(*this);
}

void Rigidbody::Awake() {
  const std::string where = "Rigidbody on '" + gameObject().name() + "': ";
  if (!(mass_ > 0) || !std::isfinite(mass_)) {
    Log::Error(where + "mass is not a positive number; using 1");
    mass_ = 1;
  }
  if (!(drag_ >= 0) || !std::isfinite(drag_)) {
    Log::Error(where + "drag is not a number of 0 or more; using 0");
    drag_ = 0;
  }
  if (!(angularDrag_ >= 0) || !std::isfinite(angularDrag_)) {
    Log::Error(where + "angularDrag is not a number of 0 or more; using 0.05");
    angularDrag_ = 0.05f;
  }
  if (constraints_ & ~RigidbodyConstraints::FreezeAll) {
    Log::Error(where + "constraints has bits that name no axis; they are ignored");
    constraints_ &= RigidbodyConstraints::FreezeAll;
  }
}

// Without a PhysicsWorld the body stays unregistered and keeps working from its fields. This is
// the one place that looks the system up, so one installed later is picked up at the next enable.
void Rigidbody::OnEnable() {
  PhysicsWorld* p = world().Get<PhysicsWorld>();
  if (!p) return;
  physics_ = p;
  p->bullet().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (!physics_) return;
  physics_->bullet().RemoveBody(*this);
  // Cleared after the removal, which needs the pointer; it also keeps the destructor from removing
  // the body twice.
  physics_ = nullptr;
}

Rigidbody::~Rigidbody() {
  // Covers a body destroyed while still registered, without an OnDisable before it.
  if (physics_ && body_ >= 0) physics_->bullet().RemoveBody(*this);
}

}  // namespace dh
