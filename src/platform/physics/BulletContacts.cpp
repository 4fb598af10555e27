// BulletWorld's near phase and contacts: pairs that only need to know whether they touch are
// tested here by exact distance, the rest read from Bullet's manifolds; the contact tracker's
// changes become events, delivered after the step.
#include "physics/BulletWorld.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/World.h"
#include "physics/BulletRecords.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/ShapeTests.h"

namespace dh {

namespace {

// Solids closer than this count as touching: Bullet keeps resting contacts around zero
// distance, and a pair must not enter again every time the solver nudges it apart.
constexpr btScalar kContactOffset = 0.01f;

template <class Fn>
void SendToObject(GameObject& go, Fn&& fn) {
  if (go.destroying()) return;
  // Index loop over the components present now: a callback may add more.
  const size_t n = go.components().size();
  for (size_t i = 0; i < n && i < go.components().size(); ++i) fn(*go.components()[i]);
}

// The collider's object, then the body's object when the collider sits below it.
template <class Fn>
void SendToSide(Collider& c, Fn&& fn) {
  SendToObject(c.gameObject(), fn);
  if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
    SendToObject(rb->gameObject(), fn);
}

// Leaves f alone for a General shape, which the near phase hands to Bullet.
void FeatureOf(const ColliderRecord& r, Feature& f) {
  const btTransform pose = ShapePose(r);
  switch (r.kind) {
    case QueryKind::Sphere:
      f.box = false;
      f.a = f.b = pose.getOrigin();
      f.radius = r.radius;
      return;
    case QueryKind::Capsule: {
      const btVector3 half = pose.getBasis().getColumn(1) * (r.cylinder * btScalar(0.5));
      f.box = false;
      f.a = pose.getOrigin() - half;
      f.b = pose.getOrigin() + half;
      f.radius = r.radius;
      return;
    }
    case QueryKind::Box: {
      const auto* box = static_cast<const btBoxShape*>(r.shape.get());
      f.box = true;
      f.pose = pose;
      f.core = box->getHalfExtentsWithoutMargin();
      f.rounding = box->getMargin();
      return;
    }
    case QueryKind::General: break;
  }
}

// Signed distance of two features (negative: they overlap), the unit normal from b toward a
// and the point midway between the two surfaces. False for two boxes (left to Bullet).
bool FeatureDistance(const Feature& fa, const Feature& fb, btScalar& distance, btVector3& normal,
                     btVector3& point) {
  if (fa.box && fb.box) return false;
  if (!fa.box && !fb.box) {
    btVector3 pa, pb;
    shapetest::SegmentSegmentClosest(fa.a, fa.b, fb.a, fb.b, pa, pb);
    const btVector3 v = pa - pb;
    const btScalar length = v.length();
    normal = length > btScalar(1e-6) ? v / length : btVector3(0, 1, 0);
    distance = length - fa.radius - fb.radius;
    point = ((pa - normal * fa.radius) + (pb + normal * fb.radius)) * btScalar(0.5);
    return true;
  }
  const Feature& box = fa.box ? fa : fb;
  const Feature& round = fa.box ? fb : fa;
  btVector3 onSegment, surface, out;
  const btScalar core = shapetest::SegmentBoxClosest(round.a, round.b, box.pose, box.core, onSegment);
  shapetest::BoxSurfaceNearest(onSegment, box.pose, box.core, surface, out);
  distance = core - box.rounding - round.radius;
  point = ((surface + out * box.rounding) + (onSegment - out * round.radius)) * btScalar(0.5);
  normal = fa.box ? -out : out;  // `out` leaves the box
  return true;
}


// A pair Bullet no longer tests: its algorithm (and with it any manifold) goes.
void DropAlgorithm(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
  if (!pair.m_algorithm) return;
  pair.m_algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
  pair.m_algorithm = nullptr;
}

}  // namespace

Vec3 BulletWorld::VelocityOf(const ColliderRecord& r) const {
  if (r.controller) return static_cast<const CharacterController*>(r.collider)->velocity();
  if (!r.body) return {};
  return Dh(r.body->kinematic ? r.body->body->getLinearVelocity() : r.body->preVelocity);
}

bool BulletWorld::SensePair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // Something dynamic pushed by a solid: Bullet's contacts drive the solver.
  if (o0->hasContactResponse() && o1->hasContactResponse() &&
      (!o0->isStaticOrKinematicObject() || !o1->isStaticOrKinematicObject()))
    return false;
  // Each side's records: a collider object is one, a body its solid colliders.
  constexpr int kMaxShapes = 8;
  ColliderRecord* const* side[2];
  ColliderRecord* single[2];
  int count[2];
  const btCollisionObject* objects[2] = {o0, o1};
  for (int i = 0; i < 2; ++i) {
    const btCollisionObject* o = objects[i];
    if (o->getUserIndex() == kTagCollider) {
      single[i] = static_cast<ColliderRecord*>(o->getUserPointer());
      side[i] = &single[i];
      count[i] = 1;
    } else if (o->getUserIndex() == kTagBody) {
      const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
      side[i] = b->solids.data();
      count[i] = static_cast<int>(b->solids.size());
    } else {
      return false;
    }
  }
  // Nothing on either side can act on the other (see ContactInterest): not tested at all.
  uint32_t sides[2] = {0, 0};
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < count[i]; ++k) {
      ColliderRecord& r = *side[i][k];
      if (r.sideStep != stepCount_) {
        r.side = ContactSideOf(*r.collider);
        r.sideStep = stepCount_;
      }
      sides[i] |= r.side;
    }
  if (!ContactSidesMeet(sides[0], sides[1])) {
    DropAlgorithm(pair, dispatcher);
    return true;
  }
  if (count[0] > kMaxShapes || count[1] > kMaxShapes) return false;
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < count[i]; ++k) {
      ColliderRecord& r = *side[i][k];
      if (r.featureStep != stepCount_) {
        FeatureOf(r, r.feature);
        r.featureStep = stepCount_;
      }
      if (r.kind == QueryKind::General) return false;
    }
  for (int i = 0; i < count[0]; ++i)
    for (int k = 0; k < count[1]; ++k)
      if (side[0][i]->feature.box && side[1][k]->feature.box) return false;  // Bullet's box test

  // From now on the pair is ours; a Bullet algorithm from an earlier shape goes.
  DropAlgorithm(pair, dispatcher);
  for (int i = 0; i < count[0]; ++i)
    for (int k = 0; k < count[1]; ++k) {
      ColliderRecord* a = side[0][i];
      ColliderRecord* b = side[1][k];
      if (a == b || (!a->moving && !b->moving)) continue;
      const bool trigger = a->trigger || b->trigger;
      btScalar distance = 0;
      btVector3 normal(0, 1, 0), point(0, 0, 0);
      FeatureDistance(a->feature, b->feature, distance, normal, point);
      if (distance >= (trigger ? btScalar(0) : kContactOffset)) continue;
      if (a->slot > b->slot) {  // one order per pair, as for Bullet's contacts
        std::swap(a, b);
        normal = -normal;
      }
      ContactTracker::Contact c;
      c.a = a->slot;
      c.b = b->slot;
      c.trigger = trigger;
      c.point = Dh(point);
      c.normal = Dh(normal);
      c.relativeVelocity = VelocityOf(*b) - VelocityOf(*a);
      tracker_.Touch(c);
    }
  return true;
}

void BulletWorld::CollectContacts() {
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderRecord* a = RecordAt(m->getBody0(), pt.m_index0);
      ColliderRecord* b = RecordAt(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b || (!a->moving && !b->moving)) continue;
      const bool trigger = a->trigger || b->trigger;
      if (pt.getDistance() >= (trigger ? btScalar(0) : kContactOffset)) continue;
      if (a->slot > b->slot) std::swap(a, b);  // one order per pair, whatever Bullet's
      const btVector3 normal =
          a == RecordAt(m->getBody0(), pt.m_index0) ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
      ContactTracker::Contact c;
      c.a = a->slot;
      c.b = b->slot;
      c.trigger = trigger;
      c.point = Dh((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      c.normal = Dh(normal);
      c.relativeVelocity = VelocityOf(*b) - VelocityOf(*a);
      tracker_.Touch(c);
    }
  }
  changes_.clear();
  tracker_.EndStep(changes_);
  QueueChanges();
}

void BulletWorld::QueueChanges() {
  for (const ContactTracker::Event& e : changes_) {
    const ColliderRecord* a = proxies_[e.contact.a].get();
    const ColliderRecord* b = proxies_[e.contact.b].get();
    if (!a || !b) continue;
    events_.push_back(
        {e.change, a->id, b->id, e.contact.point, e.contact.normal, e.contact.relativeVelocity});
  }
  changes_.clear();
}

void BulletWorld::SetQuiet(bool quiet) {
  quiet_ = quiet;
  if (quiet && !dispatching_) events_.clear();
}

void BulletWorld::DispatchEvents() {
  if (dispatching_ || events_.empty()) return;
  DispatchFrom(0);
}

void BulletWorld::DispatchFrom(size_t first) {
  if (dispatching_) return;  // the running dispatch picks them up
  dispatching_ = true;
  // Index loop: callbacks may queue more (a collider they disable reports its exit).
  for (size_t i = first; i < events_.size(); ++i) {
    const Event e = events_[i];
    if (quiet_) break;
    Deliver(e);
  }
  events_.resize(first);
  dispatching_ = false;
}

void BulletWorld::Deliver(const Event& e) {
  auto* a = static_cast<Collider*>(world_->ResolveComponent(e.a));
  auto* b = static_cast<Collider*>(world_->ResolveComponent(e.b));
  if (!a || !b) return;
  // The trigger hears of it first.
  if (e.change != ContactTracker::Change::CollisionEnter && b->isTrigger() && !a->isTrigger())
    std::swap(a, b);
  switch (e.change) {
    case ContactTracker::Change::TriggerEnter:
      SendToSide(*a, [b](Component& k) { k.OnTriggerEnter(*b); });
      SendToSide(*b, [a](Component& k) { k.OnTriggerEnter(*a); });
      break;
    case ContactTracker::Change::TriggerExit:
      SendToSide(*a, [b](Component& k) { k.OnTriggerExit(*b); });
      SendToSide(*b, [a](Component& k) { k.OnTriggerExit(*a); });
      break;
    case ContactTracker::Change::CollisionEnter: {
      Collision toA{b,       &b->gameObject(), b->attachedRigidbody(),
                    e.point, e.normal,         e.relativeVelocity};
      Collision toB{a,       &a->gameObject(), a->attachedRigidbody(),
                    e.point, -e.normal,        -e.relativeVelocity};
      SendToSide(*a, [&toA](Component& k) { k.OnCollisionEnter(toA); });
      SendToSide(*b, [&toB](Component& k) { k.OnCollisionEnter(toB); });
      break;
    }
  }
}

}  // namespace dh
