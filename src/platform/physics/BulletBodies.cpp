// BulletWorld's rigid bodies: a compound of their solid colliders, their mass, drag, gravity
// and constraints, and their state (velocities, forces, sleep) for Rigidbody.
#include "physics/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include "physics/BulletRecords.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace dh {

// ---- bodies ----

void BulletWorld::AddBody(Rigidbody& rb) {
  // Adding a body twice changes nothing: the second call finds the record and returns.
  if (BodyOf(rb)) return;
  const uint32_t slot = TakeSlot(bodies_, freeBodies_, spareBodies_);
  BodyRecord& b = *bodies_[slot];
  b.rb = &rb;
  b.slot = slot;
  // A reused slot still gets a fresh owner number, so the slot tells where the record is and the
  // owner number which body it was.
  b.owner = nextOwner_++;
  b.kinematic = rb.isKinematic_;
  rb.body_ = static_cast<int>(slot);
  rb.transform().SetWatched(true);

  // The constructor needs a shape before any compound exists, so the body starts on this tiny
  // sphere with mass 0; RebuildCompound below gives it the real shape and mass.
  b.standIn = std::make_unique<btSphereShape>(0.01f);
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.standIn.get());
  info.m_startWorldTransform = ObjectPose(rb.transform());
  info.m_friction = kFriction;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kTagBody);
  b.body->setUserIndex2(b.owner);
  // Picks up the velocities RemoveBody saved, or those set while there was no body, so switching a
  // body off and on keeps its motion.
  b.body->setLinearVelocity(Bt(rb.velocity_));
  b.body->setAngularVelocity(Bt(rb.angularVelocity_));

  // The colliders already there join it: one compound for all of them.
  b.gathering = true;
  RebuildSubtree(rb.transform());
  b.gathering = false;
  RebuildCompound(b);
}

void BulletWorld::RemoveBody(Rigidbody& rb) {
  BodyRecord* bp = BodyOf(rb);
  if (!bp) return;
  BodyRecord& b = *bp;
  // Read back while the Bullet body still exists; from here on Velocity and AngularVelocity answer
  // from these fields.
  rb.velocity_ = Dh(b.body->getLinearVelocity());
  rb.angularVelocity_ = Dh(b.body->getAngularVelocity());
  if (b.inWorld) dynamics_->removeRigidBody(b.body.get());
  b.inWorld = false;
  rb.body_ = -1;
  // Its colliders stay where they are, now static (or part of a body further up).
  b.gathering = true;
  // A copy, so that the loop does not depend on the record's own lists staying unchanged while
  // Rebuild runs.
  members_.assign(b.solids.begin(), b.solids.end());
  members_.insert(members_.end(), b.triggers.begin(), b.triggers.end());
  for (ColliderRecord* r : members_) Rebuild(*r);
  members_.clear();
  const uint32_t slot = b.slot;
  // Either branch leaves bodies_[slot] null, which loops over bodies_ must expect. The slot number
  // is offered for reuse only after the colliders have been rebuilt.
  if (spareBodies_.size() < kSpareRecords) {
    b.Clear();
    spareBodies_.push_back(std::move(bodies_[slot]));
  } else {
    bodies_[slot].reset();
  }
  freeBodies_.push_back(slot);
}

void BulletWorld::BodyChanged(Rigidbody& rb) {
  if (BodyRecord* b = BodyOf(rb)) ApplyBodyProps(*b);
}

void BulletWorld::BodyKinematicChanged(Rigidbody& rb) {
  BodyRecord* b = BodyOf(rb);
  if (!b || b->kinematic == rb.isKinematic_) return;
  // Set before the rebuild, because ApplyBodyProps and AddToWorld read the record's flag, not the
  // Rigidbody's. A switch in either direction starts from rest.
  b->kinematic = rb.isKinematic_;
  b->body->setLinearVelocity(btVector3(0, 0, 0));
  b->body->setAngularVelocity(btVector3(0, 0, 0));
  // Bullet files bodies under filter groups when they are added: take it out and put it back.
  RebuildCompound(*b);
}

// Rebuilds shape, centre of mass and pose from b.solids, then puts the body back into the world.
// inWorld has to be cleared on removal, or AddToWorld would return early and leave the body out.
void BulletWorld::RebuildCompound(BodyRecord& b) {
  if (b.inWorld) {
    dynamics_->removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  const btTransform objectPose = ObjectPose(b.rb->transform());
  const btTransform toObject = objectPose.inverse();

  // Centre of mass: the middle of the solid colliders, weighted by the volume of their bounds.
  btVector3 sum(0, 0, 0);
  btScalar weight = 0;
  for (ColliderRecord* r : b.solids) {
    btVector3 lo, hi;
    r->shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 ext = hi - lo;
    // The bounds are taken in the shape's own axes, so turning a collider does not change its
    // weight. The floor keeps a flat collider of zero volume from making the total weight zero.
    btScalar w = std::max(ext.x() * ext.y() * ext.z(), btScalar(1e-9));
    sum += (toObject * ShapePoseFromTransform(*r).getOrigin()) * w;
    weight += w;
  }
  // In the object's frame. Bounds of volume 1 at x = 0 and volume 2 at x = 3 give (0 x 1 + 3 x 2)
  // / 3 = 2.
  b.com = weight > 0 ? sum / weight : btVector3(0, 0, 0);
  // Bullet takes a body's origin as its centre of mass, so the body sits at the object's pose
  // shifted by com and the children are placed relative to that. With an unrotated object at x =
  // 10 and com at x = 2, the body is at 12 and a collider at world x = 13 becomes a child at +1.
  const btTransform bodyPose = objectPose * btTransform(btQuaternion::getIdentity(), b.com);
  const btTransform toBody = bodyPose.inverse();

  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()) + 1);
  for (size_t i = 0; i < b.solids.size(); ++i) {
    ColliderRecord& r = *b.solids[i];
    r.child = static_cast<int>(i);
    compound->addChildShape(toBody * ShapePoseFromTransform(r), r.shape.get());
  }
  // Cleared first, so that a body that had only triggers collides again once it gains a solid
  // collider.
  int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (b.solids.empty()) {
    // A body of triggers only: it still falls, but touches nothing.
    compound->addChildShape(btTransform::getIdentity(), b.standIn.get());
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  }
  b.body->setCollisionFlags(flags);
  // One collider centred on the body is simulated as itself: Bullet sweeps fast convex
  // bodies against thin walls, compounds it does not.
  btCollisionShape* simulated = compound.get();
  if (b.solids.size() == 1) {
    // A lone collider is itself the centre of mass, so its offset is zero up to rounding and its
    // rotation decides: one turned against the object stays in the compound. The absolute value is
    // needed because q and -q are the same rotation.
    const btTransform& only = compound->getChildTransform(0);
    if (only.getOrigin().length2() < 1e-12f && std::fabs(only.getRotation().w()) > 1 - 1e-6f)
      simulated = b.solids[0]->shape.get();
  }
  // The body must point at the new shape before the next line destroys the old compound.
  b.body->setCollisionShape(simulated);
  b.compound = std::move(compound);
  b.body->setWorldTransform(bodyPose);
  b.body->setInterpolationWorldTransform(bodyPose);
  // Has to follow the shape change: it computes inertia from the body's current shape and the
  // sweep sizes from b.compound.
  ApplyBodyProps(b);
  AddToWorld(b);
}

void BulletWorld::ApplyBodyProps(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setMassProps(0, btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
    body.setMassProps(rb.mass_, inertia);
    // Bullet's ordinary state change does not override DISABLE_DEACTIVATION, so a body that was
    // kinematic has to be forced back before it can ever sleep.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  // Written after setMassProps, which marks a body of mass 0 as static; these flags drop that mark
  // and leave a kinematic body kinematic only.
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
  if (rb.useGravity_)
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(rb.useGravity_ && !b.kinematic ? Bt(gravity_) : btVector3(0, 0, 0));

  // Bullet damps by (1 - d)^dt; ours is 1 / (1 + drag x dt) per step.
  auto damping = [this](float drag) {
    if (drag <= 0) return btScalar(0);
    // With drag 1 and a step of 0.02 s, keep is 1 / 1.02 = 0.980; raised to the 50th power that is
    // about 0.37, so d is about 0.63, and Bullet's (1 - d)^0.02 gives 0.980 per step again. The
    // result holds only for the current fixedDt_.
    const float keep = 1.0f / (1.0f + drag * fixedDt_);
    return btScalar(std::clamp(1.0f - std::pow(keep, 1.0f / fixedDt_), 0.0f, 1.0f));
  };
  body.setDamping(damping(rb.drag_), damping(rb.angularDrag_));

  const uint32_t c = rb.constraints_;
  using namespace RigidbodyConstraints;
  // A factor of 0 cancels motion along, or below about, that world axis.
  body.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1,
                                 c & FreezePositionZ ? 0 : 1));
  body.setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1,
                                  c & FreezeRotationZ ? 0 : 1));

  // Small fast bodies (a projectile) are swept, so they cannot pass through a thin wall.
  btVector3 lo, hi;
  b.compound->getAabb(btTransform::getIdentity(), lo, hi);
  // Half the thinnest side, at least 5 mm. A 0.2 x 0.2 x 1 m box gives 0.1: it is swept once it
  // moves more than 0.1 m in a step, with a sphere of radius 0.08 m.
  const btScalar minHalf = std::max(btScalar(0.005), ((hi - lo) * 0.5f)[((hi - lo)).minAxis()]);
  body.setCcdMotionThreshold(minHalf);
  body.setCcdSweptSphereRadius(minHalf * 0.8f);
}

void BulletWorld::AddToWorld(BodyRecord& b) {
  if (b.inWorld) return;
  // The filter group depends on whether there are solids, so gaining the first or losing the last
  // one requires removing and adding the body again.
  dynamics_->addRigidBody(b.body.get(), b.solids.empty() ? kGroupMovingTrigger : kGroupMoving,
                          kMaskMoving);
  // addRigidBody sets the world's gravity on dynamic bodies; ours may differ.
  b.body->setGravity(b.rb->useGravity_ && !b.kinematic ? Bt(gravity_) : btVector3(0, 0, 0));
  if (b.kinematic) b.body->forceActivationState(DISABLE_DEACTIVATION);
  b.inWorld = true;
}

void BulletWorld::SetGravity(Vec3 g) {
  gravity_ = g;
  dynamics_->setGravity(Bt(g));
  // Bullet's own setGravity passes over sleeping bodies, so every record is set here too. Empty
  // slots are null.
  for (auto& b : bodies_)
    if (b) b->body->setGravity(b->rb->useGravity_ && !b->kinematic ? Bt(g) : btVector3(0, 0, 0));
}

// ---- bodies' state ----

Vec3 BulletWorld::Velocity(const Rigidbody& rb) const {
  const BodyRecord* b = BodyOf(rb);
  return b ? Dh(b->body->getLinearVelocity()) : rb.velocity_;
}

void BulletWorld::SetVelocity(Rigidbody& rb, Vec3 v) {
  BodyRecord* b = BodyOf(rb);
  if (!b) {
    rb.velocity_ = v;
    return;
  }
  if (b->kinematic) return;
  b->body->setLinearVelocity(Bt(v));
  // A sleeping body is not moved by the simulation, so a new velocity needs it awake.
  b->body->activate(true);
}

Vec3 BulletWorld::AngularVelocity(const Rigidbody& rb) const {
  const BodyRecord* b = BodyOf(rb);
  return b ? Dh(b->body->getAngularVelocity()) : rb.angularVelocity_;
}

void BulletWorld::SetAngularVelocity(Rigidbody& rb, Vec3 w) {
  BodyRecord* b = BodyOf(rb);
  if (!b) {
    rb.angularVelocity_ = w;
    return;
  }
  if (b->kinematic) return;
  b->body->setAngularVelocity(Bt(w));
  b->body->activate(true);
}

Vec3 BulletWorld::CenterOfMass(const Rigidbody& rb) const {
  const BodyRecord* b = BodyOf(rb);
  if (!b) return rb.transform().position();
  // Uses the object's present transform, not the pose Bullet holds for the body.
  return Dh(ObjectPose(rb.transform()) * b->com);
}

void BulletWorld::AddForce(Rigidbody& rb, Vec3 force, ForceMode mode) {
  BodyRecord* b = BodyOf(rb);
  if (!IsFinite(force)) return;
  if (!b) {
    // Without a body only the instant modes have an effect: an impulse of 6 on mass 2 adds 3 to
    // the stored velocity. Force and Acceleration act over a simulation step, so they are dropped.
    if (mode == ForceMode::Impulse) rb.velocity_ += force / rb.mass_;
    if (mode == ForceMode::VelocityChange) rb.velocity_ += force;
    return;
  }
  if (b->kinematic) return;
  btRigidBody& body = *b->body;
  body.activate(true);
  const btVector3 f = Bt(force);
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    case ForceMode::Acceleration: body.applyCentralForce(f * rb.mass_); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      // Bullet's impulse calls apply the linear factor themselves but setLinearVelocity does not;
      // without it a push would move the body along a frozen axis.
      body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
}

void BulletWorld::AddForceAtPosition(Rigidbody& rb, Vec3 force, Vec3 position, ForceMode mode) {
  BodyRecord* b = BodyOf(rb);
  if (!b) {
    // With no body there is no centre of mass to turn about, so the position is ignored and only
    // the linear part remains.
    AddForce(rb, force, mode);
    return;
  }
  if (b->kinematic || !IsFinite(force) || !IsFinite(position)) return;
  btRigidBody& body = *b->body;
  body.activate(true);
  const btVector3 rel = Bt(position) - body.getCenterOfMassPosition();
  const btVector3 f = Bt(force);
  switch (mode) {
    case ForceMode::Force: body.applyForce(f, rel); break;
    case ForceMode::Acceleration: body.applyForce(f * rb.mass_, rel); break;
    case ForceMode::Impulse: body.applyImpulse(f, rel); break;
    // Scaling by mass cancels Bullet's division by it, so the centre gains exactly f on free axes,
    // while the spin follows from the offset and the inertia.
    case ForceMode::VelocityChange: body.applyImpulse(f * rb.mass_, rel); break;
  }
}

void BulletWorld::AddTorque(Rigidbody& rb, Vec3 torque, ForceMode mode) {
  BodyRecord* b = BodyOf(rb);
  if (!b) {
    // An impulse would need the inertia, which only a Bullet body has, so just the direct velocity
    // change is kept.
    if (mode == ForceMode::VelocityChange) rb.angularVelocity_ += torque;
    return;
  }
  if (b->kinematic || !IsFinite(torque)) return;
  btRigidBody& body = *b->body;
  body.activate(true);
  const btVector3 t = Bt(torque);
  switch (mode) {
    case ForceMode::Force: body.applyTorque(t); break;
    case ForceMode::Acceleration: {
      // Mass ignored: the torque that gives this angular acceleration.
      const btMatrix3x3 inv = body.getInvInertiaTensorWorld();
      // Inverting the inverse tensor gives the inertia, and inertia times acceleration is the
      // torque. The determinant check avoids inverting a singular matrix.
      if (std::fabs(inv.determinant()) > 1e-12f) body.applyTorque(inv.inverse() * t);
      break;
    }
    case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
      break;
  }
}

bool BulletWorld::IsSleeping(const Rigidbody& rb) const {
  const BodyRecord* b = BodyOf(rb);
  return b && b->body->getActivationState() == ISLAND_SLEEPING;
}

void BulletWorld::WakeUp(Rigidbody& rb) {
  // Kinematic bodies are left out because they are kept in DISABLE_DEACTIVATION and do not fall
  // asleep.
  if (BodyRecord* b = BodyOf(rb); b && !b->kinematic) b->body->activate(true);
}

}  // namespace dh
