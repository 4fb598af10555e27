// Internal to physics: what BulletWorld keeps per collider and per body, the filter groups and
// the conversions between our types and Bullet's, shared by BulletWorld's .cpp files (records,
// bodies, the step, contacts, casts, the controller's queries). Includes Bullet's headers, so
// only those files include it.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "core/Ref.h"
#include "core/Transform.h"
#include "math/Quat.h"
#include "math/Vec.h"

namespace dh {

class Collider;
class Rigidbody;
struct BodyRecord;

// Our filter groups (see BulletWorld.h).
constexpr int kGroupStatic = 1;
constexpr int kGroupStaticTrigger = 2;
constexpr int kGroupMoving = 4;
constexpr int kGroupMovingTrigger = 8;
constexpr int kMaskStatic = kGroupMoving | kGroupMovingTrigger;
constexpr int kMaskMoving = kGroupStatic | kGroupStaticTrigger | kGroupMoving | kGroupMovingTrigger;

// Collision objects carry what they stand for in their user index.
constexpr int kTagCollider = 1;
constexpr int kTagBody = 2;

constexpr btScalar kFriction = 0.6f;
// Removed records kept for reuse (see BulletWorld.h); more than this go back to the heap.
constexpr size_t kSpareRecords = 64;

inline btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 Dh(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat Dh(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// 1 / d per axis for ray-box tests; a large finite number for 0 (see shapetest::RayAabb).
inline btVector3 InverseDir(const btVector3& d) {
  return {d.x() != 0 ? 1 / d.x() : BT_LARGE_FLOAT, d.y() != 0 ? 1 / d.y() : BT_LARGE_FLOAT,
          d.z() != 0 ? 1 / d.z() : BT_LARGE_FLOAT};
}

inline btTransform ObjectPose(const Transform& t) {
  return btTransform(Bt(t.rotation()), Bt(t.position()));
}

// A sphere or capsule (a segment with a radius; a sphere's segment is a point) or a box with
// rounded edges, as Bullet's convex tests see it: the box's core grown by its margin. In world
// space, for the near phase.
struct Feature {
  bool box = false;
  btVector3 a{0, 0, 0}, b{0, 0, 0};
  btScalar radius = 0;
  btTransform pose = btTransform::getIdentity();
  btVector3 core{0, 0, 0};
  btScalar rounding = 0;
};

enum class QueryKind : uint8_t { Box, Sphere, Capsule, General };

struct ColliderRecord {
  Collider* collider = nullptr;
  ObjectId id;
  uint32_t slot = 0;
  bool built = false;
  bool trigger = false;
  bool moving = false;      // moves with a body or is a controller
  bool controller = false;  // a CharacterController's capsule
  int owner = 0;            // the body or controller it belongs to, 0 for none
  BodyRecord* body = nullptr;
  int child = -1;  // index in the body's compound (solid colliders of a body)
  QueryKind kind = QueryKind::General;
  btVector3 half{0, 0, 0};  // Box
  btScalar radius = 0;      // Sphere, Capsule
  btScalar cylinder = 0;    // Capsule: length between the cap centres
  int axis = 1;
  Vec3 scale{1, 1, 1};  // lossy scale the shape was built for
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshData;  // own triangles
  std::vector<float> vertices;
  std::vector<int> indices;
  std::unique_ptr<btCollisionObject> object;  // everything but a body's solid colliders
  // The near phase's view of the shape, worked out once per step (stamped with the step).
  Feature feature;
  uint32_t featureStep = 0;
  // Its side (ContactSideOf), read once per step it is in a pair: listeners added and tags
  // changed count from the next step.
  uint32_t side = 0;
  uint32_t sideStep = 0;
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  uint32_t slot = 0;
  int owner = 0;
  bool inWorld = false;
  bool kinematic = false;
  bool gathering = false;  // collecting colliders: one compound rebuild at the end
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> standIn;  // the shape of a body without solid colliders
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> solids;  // in compound order
  std::vector<ColliderRecord*> triggers;
  btVector3 com{0, 0, 0};  // centre of mass in the object's frame (unscaled)
  uint32_t ownVersion = 0;
  btVector3 preVelocity{0, 0, 0};

  // Back to a new record's state, keeping the lists' room for the next body.
  void Clear() {
    rb = nullptr;
    slot = 0;
    owner = 0;
    inWorld = gathering = kinematic = false;
    body.reset();
    standIn.reset();
    compound.reset();
    solids.clear();
    triggers.clear();
    com = preVelocity = btVector3(0, 0, 0);
    ownVersion = 0;
  }
};

// The world pose of a record's shape as Bullet has it now.
btTransform ShapePose(const ColliderRecord& r);
// The world pose a record's shape should have from its object's transform.
btTransform ShapePoseFromTransform(const ColliderRecord& r);
// A collider's side as the near phase sees it (see ContactInterest): the tags the components
// there act on in the high half, the tags it carries in the low half.
uint32_t ContactSideOf(const Collider& c);
// Whether anything on either side may act on the other.
inline bool ContactSidesMeet(uint32_t a, uint32_t b) {
  return ((a >> 16) & b & 0xffffu) != 0 || ((b >> 16) & a & 0xffffu) != 0;
}

// The record behind a collision object; for a body, the solid collider of compound child
// `index` (its first when the index is out of range).
ColliderRecord* RecordAt(const btCollisionObject* co, int index);

// A kept record if there is one, else a new one.
template <class T>
std::unique_ptr<T> TakeSpare(std::vector<std::unique_ptr<T>>& spares) {
  if (spares.empty()) return std::make_unique<T>();
  std::unique_ptr<T> r = std::move(spares.back());
  spares.pop_back();
  return r;
}

// A record of `slots` for a new one to fill: a freed slot if there is one, else a new slot at
// the end. The new record, a kept one if there is one, is put there; its slot is returned.
template <class T>
uint32_t TakeSlot(std::vector<std::unique_ptr<T>>& slots, std::vector<uint32_t>& freeSlots,
                  std::vector<std::unique_ptr<T>>& spares) {
  uint32_t slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[slot] = TakeSpare(spares);
  return slot;
}

}  // namespace dh
