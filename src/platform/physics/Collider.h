// The base of every collider: the shape an object has for collisions, triggers, casts and taps.
//
// A collider follows its object's transform. Without a Rigidbody on its object or an ancestor
// it is static level geometry (it may still be moved by script: the physics hears of every
// move through the watched transform). With one it is part of that moving body: solid
// colliders shape the body, triggers ride along with it.
//
// Trigger colliders (isTrigger) take no part in collisions: they report OnTriggerEnter and
// OnTriggerExit with colliders on moving bodies (rigid bodies, kinematic bodies, character
// controllers) that come to overlap them, and casts ignore them unless asked. Solid colliders
// report OnCollisionEnter when they touch and at least one side is on a moving body.
//
// Casts see a collider on its object's layer at the time of the cast.
//
// Which body a collider belongs to is settled when it (or the body) is enabled: a collider
// moved under another body with SetParent stays with its old one until it is disabled and
// enabled again.
//
// Colliders do nothing unless the World has a PhysicsWorld installed before they are enabled.
#pragma once

#include <vector>

#include "core/Component.h"
#include "math/Quat.h"
#include "math/Vec.h"

namespace dh {

class PhysicsWorld;
class Rigidbody;

// What a collider's shape is, in its object's local space before the object's scale.
struct ColliderShape {
  enum class Kind { None, Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::None;
  Vec3 center;                                   // offset of the shape's centre, metres
  Vec3 size;                                     // Box: full extents, metres
  float radius = 0;                              // Sphere, Capsule: metres
  float height = 0;                              // Capsule: total height, ends included, metres
  int direction = 1;                             // Capsule: axis 0 X, 1 Y, 2 Z
  int primitive = -1;                            // Mesh: a PrimitiveType, or -1 for `triangles`
  const std::vector<Vec3>* triangles = nullptr;  // Mesh: 3 vertices per triangle
};

class Collider : public Component {
  DH_COMPONENT(Collider, Component)
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool on);
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 c);

  // The Rigidbody this collider moves with (on its object or the nearest ancestor), or null.
  Rigidbody* attachedRigidbody() const;

  // The shape in local space (the derived class's fields).
  virtual ColliderShape shape() const = 0;
  // Appends the world-space surface of the shape as a triangle soup, 3 vertices per triangle,
  // each with Vec3::Cross(b - a, c - a) pointing out of the shape (the navmesh's input).
  void GetWorldTriangles(std::vector<Vec3>& out) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Collider() override;

 protected:
  // Derived classes call this from setters that change the shape.
  void ShapeChanged();
  // The physics world it is registered with, or null.
  PhysicsWorld* physics() const { return proxy_ >= 0 ? physics_ : nullptr; }

 private:
  friend class BulletWorld;
  bool isTrigger_ = false;
  Vec3 center_;
  PhysicsWorld* physics_ = nullptr;  // set while registered with a physics world
  int proxy_ = -1;                   // slot of its physics record, -1 when not registered
};

}  // namespace dh
