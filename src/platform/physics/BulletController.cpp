// BulletWorld's queries for the character controller: the solids its capsule overlaps, and
// its simulated capsule following its moves. Its sweep is a cast (BulletCasts.cpp).
#include "physics/BulletWorld.h"

#include <cmath>

#include "physics/BulletRecords.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"

namespace dh {

namespace {
// Gathers the contacts of one contactTest into the caller's array, one entry per collider and not
// sorted by depth; count is how many entries are filled.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  int ignoreOwner = 0;
  Penetration* out = nullptr;
  int max = 0;
  int count = 0;

  // Replaces the base class's group and mask test, so solids of every group are candidates.
  // Triggers drop out for having no contact response, and an equal owner drops the controller's
  // own simulated capsule and the colliders below it.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (co == self || !co->hasContactResponse()) return false;
    return ignoreOwner == 0 || co->getUserIndex2() != ignoreOwner;
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet's distance is negative in an overlap: -0.02 is a depth of 0.02. Depths up to 0.0001
    // count as mere touching and are dropped.
    const btScalar d = cp.getDistance();
    if (d >= -1e-4f) return 0;
    // The capsule is one side; the normal on the other points at it.
    const bool capsuleFirst = w0->getCollisionObject() == self;
    const btCollisionObject* other =
        capsuleFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    // For a body the index names the compound child that was hit, so each of its colliders gets an
    // entry of its own.
    ColliderRecord* r = RecordAt(other, capsuleFirst ? index1 : index0);
    if (!r || r->trigger) return 0;
    btVector3 n = capsuleFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    if (n.length2() < 1e-12f) return 0;
    n.normalize();
    // Keep the deepest per collider, and the deepest overall when full.
    for (int i = 0; i < count; ++i)
      if (out[i].collider == r->collider) {
        if (-d > out[i].depth) out[i] = {r->collider, Dh(n), -d};
        return 0;
      }
    if (count < max) {
      out[count++] = {r->collider, Dh(n), -d};
    } else {
      // With max 2 and depths 0.01 and 0.05 held, a new 0.03 takes the place of 0.01, while a new
      // 0.005 is dropped.
      int shallow = 0;
      for (int i = 1; i < count; ++i)
        if (out[i].depth < out[shallow].depth) shallow = i;
      if (-d > out[shallow].depth) out[shallow] = {r->collider, Dh(n), -d};
    }
    return 0;
  }
};
}  // namespace

int BulletWorld::CapsulePenetrations(const CharacterController& self, float radius, float cylinder,
                                     Vec3 centre, Penetration* out, int max) {
  const ColliderRecord* me = ProxyOf(self);
  btCapsuleShape capsule(radius, std::max(cylinder, 0.0f));
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(cylinder > 1e-5f ? static_cast<btCollisionShape*>(&capsule) : &sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(centre)));
  PenetrationCallback cb;
  cb.self = &probe;
  cb.ignoreOwner = me ? me->owner : -1;
  cb.out = out;
  cb.max = max;
  // The probe is never added to the world; contactTest works out its bounds from the shape and
  // pose set above.
  dynamics_->contactTest(&probe, cb);
  return cb.count;
}

void BulletWorld::ControllerMoved(CharacterController& cc) {
  ColliderRecord* r = ProxyOf(cc);
  if (!r || !r->object) return;
  Vec3 centre;
  float radius, cylinder;
  cc.GetCapsule(centre, radius, cylinder);
  if (std::fabs(radius - r->radius) > 1e-6f || std::fabs(cylinder - r->cylinder) > 1e-6f) {
    // A new size: a new shape, and Bullet hears of it by taking the object out and back in.
    const int group = r->object->getBroadphaseHandle()->m_collisionFilterGroup;
    // Both filters are read before the removal, which destroys the broadphase proxy that holds
    // them.
    const int mask = r->object->getBroadphaseHandle()->m_collisionFilterMask;
    // This also drops the object's pairs and their algorithms, which were chosen for the old shape
    // and would not fit once a capsule becomes a sphere.
    dynamics_->removeCollisionObject(r->object.get());
    r->radius = radius;
    r->cylinder = cylinder;
    if (cylinder > 0)
      r->shape = std::make_unique<btCapsuleShape>(radius, cylinder);
    else
      r->shape = std::make_unique<btSphereShape>(radius);
    r->shape->setUserPointer(r);
    r->object->setCollisionShape(r->shape.get());
    r->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(centre)));
    dynamics_->addCollisionObject(r->object.get(), group, mask);
    return;
  }
  r->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(centre)));
  // Bounds are refreshed now, so that queries made before the next step find the capsule in its
  // new place.
  dynamics_->updateSingleAabb(r->object.get());
}

}  // namespace dh
