/*
 * Finds the collider behind a Bullet object and works out where a collider's shape is, either as
 * Bullet has it or as its transform says; the step uses the second to carry moves into Bullet. A
 * body's solid colliders have no object of their own: they are children of its compound, in the
 * order of its solids.
 */
#include "physics/BulletRecords.h"

#include "core/GameObject.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/ContactInterest.h"
#include "physics/Rigidbody.h"

namespace dh {

namespace {

// Bullet's capsules run along Y; a capsule along X or Z is turned onto its axis.
btQuaternion AxisTurn(int axis) {
  if (axis == 0) return btQuaternion(btVector3(0, 0, 1), -SIMD_HALF_PI);
  if (axis == 2) return btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI);
  return btQuaternion::getIdentity();
}

}  // namespace

btTransform ShapePose(const ColliderRecord& r) {
  if (r.object) return r.object->getWorldTransform();
  // The record must be built: without its own object it needs a body and a valid child index.
  const BodyRecord& b = *r.body;
  return b.body->getWorldTransform() * b.compound->getChildTransform(r.child);
}

btTransform ShapePoseFromTransform(const ColliderRecord& r) {
  if (r.controller) {
    Vec3 centre;
    float radius, cylinder;
    static_cast<const CharacterController*>(r.collider)->GetCapsule(centre, radius, cylinder);
    return btTransform(btQuaternion::getIdentity(), Bt(centre));
  }
  const Transform& t = r.collider->transform();
  const Quat q = t.rotation();
  // The scale is the one the shape was built for: a centre of (0, 1, 0) at scale 2 lies 2 above
  // the object before rotation.
  const Vec3 offset = q * Vec3::Scale(r.collider->center(), r.scale);
  btTransform pose(Bt(q), Bt(t.position() + offset));
  if (r.kind == QueryKind::Capsule && r.axis != 1)
    pose.setRotation(pose.getRotation() * AxisTurn(r.axis));
  return pose;
}

uint32_t ContactSideOf(const Collider& c) {
  const ContactInterest& interest = ContactInterest::Get();
  uint32_t acts = interest.ActsOn(c.gameObject());
  uint32_t tags = interest.TagsOf(c.gameObject());
  // Events reach the body's object too (see SendToSide).
  if (const Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject()) {
    acts |= interest.ActsOn(rb->gameObject());
    tags |= interest.TagsOf(rb->gameObject());
  }
  // Acts 0x2 and tags 0x4 pack to 0x00020004.
  return (acts << 16) | tags;
}

ColliderRecord* RecordAt(const btCollisionObject* co, int index) {
  if (co->getUserIndex() == kTagCollider) return static_cast<ColliderRecord*>(co->getUserPointer());
  if (co->getUserIndex() == kTagBody) {
    auto* b = static_cast<BodyRecord*>(co->getUserPointer());
    if (b->solids.empty()) return nullptr;
    return index >= 0 && static_cast<size_t>(index) < b->solids.size()
               ? b->solids[static_cast<size_t>(index)]
               : b->solids[0];
  }
  return nullptr;
}

}  // namespace dh
