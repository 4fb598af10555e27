// BulletWorld's frame: moved transforms carried into Bullet, the fixed step, and dynamic
// bodies' poses written back to their objects.
#include "physics/BulletWorld.h"

#include <cmath>

#include "core/GameObject.h"
#include "core/World.h"
#include "physics/BulletRecords.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace dh {

namespace {

// The 1e-8 is a squared distance, so origins may differ by 0.0001. The dot's sign is ignored
// because q and -q are the same rotation.
bool Near(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-8f &&
         std::fabs(a.getRotation().dot(b.getRotation())) > 1 - 1e-6f;
}

bool ScaleChanged(const ColliderRecord& r) {
  if (r.controller) return false;
  Vec3 s = r.collider->transform().lossyScale();
  return std::fabs(s.x - r.scale.x) > 1e-5f || std::fabs(s.y - r.scale.y) > 1e-5f ||
         std::fabs(s.z - r.scale.z) > 1e-5f;
}

struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // Static colliders are kept in the sleeping state on purpose; the tag test leaves them there.
    if (co->getUserIndex() == kTagBody && co->getActivationState() == ISLAND_SLEEPING)
      co->activate(true);
    return true;
  }
};

}  // namespace

// ---- the frame ----

void BulletWorld::Sync() {
  // A nested call returns at once, as it would clear moved_ under the loop below.
  if (syncing_) return;
  syncing_ = true;
  moved_.clear();
  world_->DrainMovedTransforms(moved_);
  for (size_t i = 0; i < moved_.size(); ++i) SyncTransform(*moved_[i]);
  syncing_ = false;
}

void BulletWorld::SyncTransform(Transform& t) {
  const auto& comps = t.gameObject().components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* k = comps[i].get();
    if (auto* rb = ComponentCast<Rigidbody>(k)) {
      if (BodyRecord* b = BodyOf(*rb)) SyncBody(*b);
    } else if (auto* c = ComponentCast<Collider>(k)) {
      if (ColliderRecord* r = ProxyOf(*c)) SyncProxy(*r);
    }
  }
}

void BulletWorld::SyncProxy(ColliderRecord& r) {
  // Tested before built, so a collider without a shape gets another Build when its scale changes.
  if (ScaleChanged(r)) {
    Rebuild(r);
    return;
  }
  if (!r.built) return;
  if (r.controller) {
    static_cast<CharacterController*>(r.collider)->ResolveOutsidePose();
    return;
  }
  if (r.object) {
    r.object->setWorldTransform(ShapePoseFromTransform(r));
    // Bullet leaves a sleeping static object's bounds alone, and WakeBodiesNear reads them, so
    // they are refreshed first.
    dynamics_->updateSingleAabb(r.object.get());
    // A door swinging into a resting crate: Bullet would let it pass through a sleeper.
    if (!r.moving && !r.trigger) WakeBodiesNear(*r.object);
    return;
  }
  BodyRecord& b = *r.body;
  if (&r.collider->gameObject() == &b.rb->gameObject()) return;  // moves with the body itself
  // A collider below the body moved against it: its place in the compound changes.
  const btTransform bodyPose =
      ObjectPose(b.rb->transform()) * btTransform(btQuaternion::getIdentity(), b.com);
  // Both poses come from transforms, as the body may not be synced yet in this pass. Unrotated and
  // with com at zero, a body at x 3 and a collider at 5 give 2; moved to 10 and 12 they still give
  // 2, and the compound stays.
  const btTransform local = bodyPose.inverse() * ShapePoseFromTransform(r);
  if (!Near(local, b.compound->getChildTransform(r.child))) RebuildCompound(b);
}

void BulletWorld::WakeBodiesNear(const btCollisionObject& moved) {
  const btBroadphaseProxy* proxy = moved.getBroadphaseHandle();
  if (!proxy) return;
  WakeCallback cb;
  broadphase_->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, cb);
}

void BulletWorld::SyncBody(BodyRecord& b) {
  const Transform& t = b.rb->transform();
  // WriteBack stores the version its own write gave. Without this test a simulated pose would come
  // back as a script's move and wake the body again.
  if (t.version() == b.ownVersion) return;
  // Bullet places a body by its centre of mass: with com (0, 1, 0), an unrotated object at height
  // 5 has its body at 6, and WriteBack takes the 1 off again.
  const btTransform pose = ObjectPose(t) * btTransform(btQuaternion::getIdentity(), b.com);
  b.body->setWorldTransform(pose);
  if (!b.kinematic) {
    // A script put a dynamic body somewhere: it goes on from there.
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
  }
  if (b.inWorld) dynamics_->updateSingleAabb(b.body.get());
}

void BulletWorld::Step(float dt) {
  if (!(dt > 0)) return;
  if (std::fabs(dt - fixedDt_) > 1e-6f) {
    fixedDt_ = dt;
    for (auto& b : bodies_)
      if (b) ApplyBodyProps(*b);
  }
  Sync();
  // Taken after Sync and before the solver changes it, so it is the velocity the body brings into
  // this step's contacts.
  for (auto& b : bodies_)
    if (b && b->inWorld) b->preVelocity = b->body->getLinearVelocity();
  tracker_.BeginStep();  // the near phase touches pairs during the step
  ++stepCount_;  // the near phase's features are of this step's poses
  // With 0 substeps Bullet advances once by exactly dt and carries no leftover time to the next
  // call.
  dynamics_->stepSimulation(dt, 0);
  WriteBack();
  CollectContacts();
}

void BulletWorld::WriteBack() {
  for (auto& bp : bodies_) {
    // Freed slots are null. Kinematic bodies follow their transforms, so they are not written
    // back, and neither are sleeping ones.
    if (!bp || !bp->inWorld || bp->kinematic || !bp->body->isActive()) continue;
    BodyRecord& b = *bp;
    const btTransform object =
        b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b.com);
    Transform& t = b.rb->transform();
    t.SetPositionAndRotation(Dh(object.getOrigin()), Dh(object.getRotation()));
    b.ownVersion = t.version();
  }
}

int BulletWorld::manifoldCount() const { return dispatcher_->getNumManifolds(); }

int BulletWorld::broadphasePairCount() const {
  return broadphase_->getOverlappingPairCache()->getNumOverlappingPairs();
}

// Static colliders are not counted, since AddObject gives them only a broadphase proxy.
int BulletWorld::simulatedObjectCount() const { return dynamics_->getNumCollisionObjects(); }

int BulletWorld::bodyCount(bool awakeOnly) const {
  int n = 0;
  for (const auto& b : bodies_)
    if (b && b->inWorld && (!awakeOnly || b->body->isActive())) ++n;
  return n;
}

}  // namespace dh
