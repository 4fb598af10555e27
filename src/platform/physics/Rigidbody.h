// Makes its object a moving body. The solid colliders on the object and its descendants are
// its shape; the body moves the object's transform after every fixed step (dynamic) or
// follows it (kinematic: moved by script or a navigation agent, pushing dynamic bodies,
// producing trigger and collision events with static colliders too).
//
// A Rigidbody may be added to an object that already has colliders and removed again at run
// time; the colliders then become static where they stand. isKinematic may change at any
// time. Forces in Force and Acceleration mode act during the next fixed step only (one
// AddForce(F) on mass m changes the velocity by F x 0.02 / m); Impulse and VelocityChange
// change the velocity at once. The body turns about its centre of mass, the middle of its
// solid colliders.
#pragma once

#include <cstdint>

#include "core/Component.h"
#include "math/Vec.h"

namespace dh {

class PhysicsWorld;

enum class ForceMode {
  Force,           // newtons, spread over the next fixed step, mass counts
  Acceleration,    // m/s², over the next fixed step, mass ignored
  Impulse,         // newton-seconds, at once, mass counts
  VelocityChange,  // m/s, at once, mass ignored
};

// Axes a body may not move along or turn about (bits, combined with |).
namespace RigidbodyConstraints {
constexpr uint32_t None = 0;
constexpr uint32_t FreezePositionX = 2, FreezePositionY = 4, FreezePositionZ = 8;
constexpr uint32_t FreezeRotationX = 16, FreezeRotationY = 32, FreezeRotationZ = 64;
constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
  DH_COMPONENT(Rigidbody, Component)
 public:
  float mass() const { return mass_; }
  void SetMass(float kg);  // > 0
  // Linear damping per second: the velocity is scaled by 1 / (1 + drag x dt) every step.
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  uint32_t constraints() const { return constraints_; }
  void SetConstraints(uint32_t c);
  bool freezeRotation() const {
    return (constraints_ & RigidbodyConstraints::FreezeRotation) ==
           RigidbodyConstraints::FreezeRotation;
  }
  void SetFreezeRotation(bool on);

  // m/s and rad/s in world space. A kinematic body reports how fast its script moved it.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  // World position of the centre of mass.
  Vec3 worldCenterOfMass() const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // Also turns the body: the force acts at a world point.
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  bool IsSleeping() const;
  void WakeUp();

  void Awake() override;  // checks what scene data set
  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody() override;

 private:
  friend class BulletWorld;
  void Changed();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  uint32_t constraints_ = RigidbodyConstraints::None;
  Vec3 velocity_;  // kept while not simulated
  Vec3 angularVelocity_;
  PhysicsWorld* physics_ = nullptr;
  int body_ = -1;  // slot of its physics record, -1 when not registered
};

}  // namespace dh
