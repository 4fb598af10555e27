// BulletWorld's set-up and its records: colliders added, removed and rebuilt, and the shapes
// they are built into. Bodies are in BulletBodies.cpp, the step in BulletStep.cpp, contacts
// and events in BulletContacts.cpp, casts in BulletCasts.cpp, the character controller's
// queries in BulletController.cpp.
#include "physics/BulletWorld.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "physics/BulletAllocator.h"
#include "physics/BulletRecords.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "render/PrimitiveMesh.h"
#include "render/PrimitiveType.h"

namespace dh {

namespace {

// Pooled contact manifolds and pair algorithms (see the constructor).
constexpr int kManifoldPool = 256;
constexpr int kAlgorithmPool = 256;
constexpr btScalar kBroadphaseMargin = 0.12f;
constexpr btScalar kBoxMargin = 0.04f;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

}  // namespace

// The primitives' triangles, shared by every static mesh collider of one physics world.
struct MeshCache {
  struct Entry {
    PrimitiveMesh mesh;
    std::unique_ptr<btTriangleIndexVertexArray> data;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
  };
  std::array<std::unique_ptr<Entry>, static_cast<size_t>(PrimitiveType::Count)> entries;

  btBvhTriangleMeshShape* Get(int type) {
    auto& e = entries[static_cast<size_t>(type)];
    if (!e) {
      e = std::make_unique<Entry>();
      e->mesh = PrimitiveMesh::Build(static_cast<PrimitiveType>(type));
      btIndexedMesh im;
      im.m_numTriangles = static_cast<int>(e->mesh.indices.size() / 3);
      im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(e->mesh.indices.data());
      im.m_triangleIndexStride = 3 * sizeof(uint16_t);
      im.m_numVertices = static_cast<int>(e->mesh.vertices.size());
      im.m_vertexBase = reinterpret_cast<const unsigned char*>(e->mesh.vertices.data());
      im.m_vertexStride = sizeof(MeshVertex);
      im.m_indexType = PHY_SHORT;
      im.m_vertexType = PHY_FLOAT;
      e->data = std::make_unique<btTriangleIndexVertexArray>();
      e->data->addIndexedMesh(im, PHY_SHORT);
      e->shape = std::make_unique<btBvhTriangleMeshShape>(e->data.get(), true);
    }
    return e->shape.get();
  }
};

namespace {

struct FilterCallback : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return a->getUserIndex2() == 0 || a->getUserIndex2() != b->getUserIndex2();
  }
};

std::unique_ptr<btBoxShape> MakeBox(btVector3 half) {
  half.setMax(btVector3(1e-3f, 1e-3f, 1e-3f));
  auto box = std::make_unique<btBoxShape>(half);
  box->setMargin(std::min(kBoxMargin, half[half.minAxis()] * 0.2f));
  return box;
}

// Bullet's dispatcher, knowing whose world it serves (for the near callback).
struct OwnedDispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  BulletWorld* owner = nullptr;
};

}  // namespace

struct NearPhase {
  static void Callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                       const btDispatcherInfo& info) {
    if (!static_cast<OwnedDispatcher&>(dispatcher).owner->SensePair(pair, dispatcher))
      btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  }
};

// ---- set-up ----

BulletWorld::BulletWorld(World& world) : world_(&world) {
  // Bullet's blocks come from our pool, installed before main (see BulletAllocator.h); the
  // call keeps its installer in every program that has a physics world.
  (void)BulletAllocations();
  // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, 4.4 MB
  // written through when the pools are built; a level of ours keeps a few hundred pairs. Past
  // the pool Bullet takes more from the heap, so a bigger crowd still works.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  auto dispatcher = std::make_unique<OwnedDispatcher>(config_.get());
  dispatcher->owner = this;
  dispatcher->setNearCallback(&NearPhase::Callback);
  dispatcher_ = std::move(dispatcher);
  // Bullet's broadphase grows each moving proxy's box by this margin and looks for new pairs
  // only when the proxy leaves it: at its 5 cm an enemy walking at 2.6 m/s re-queried every
  // fixed step; at 12 cm every third (a crowd of 300 spends 8 % less; contacts are decided
  // by the exact tests all the same).
  gDbvtMargin = kBroadphaseMargin;
  auto dbvt = std::make_unique<btDbvtBroadphase>();
  dbvt_ = dbvt.get();
  broadphase_ = std::move(dbvt);
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                        solver_.get(), config_.get());
  filter_ = std::make_unique<FilterCallback>();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  dynamics_->setGravity(Bt(gravity_));
  // Static geometry only changes when we move it, and then we update it ourselves.
  dynamics_->setForceUpdateAllAabbs(false);
  meshes_ = std::make_unique<MeshCache>();
  proxies_.reserve(1024);
  bodies_.reserve(64);
  tracker_.Reserve(256);
  changes_.reserve(64);
  events_.reserve(256);
  moved_.reserve(256);
  spareProxies_.reserve(kSpareRecords);
  spareBodies_.reserve(kSpareRecords);
  members_.reserve(16);
}

BulletWorld::~BulletWorld() {
  // Components unregister before the World drops its systems; whatever is left goes quietly.
  quiet_ = true;
  for (auto& p : proxies_)
    if (p && p->collider) {
      p->collider->proxy_ = -1;
      p->collider->physics_ = nullptr;
      if (p->object) RemoveObject(*p->object);
    }
  for (auto& b : bodies_)
    if (b && b->rb) {
      if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
      b->rb->body_ = -1;
      b->rb->physics_ = nullptr;
    }
}

ColliderRecord* BulletWorld::ProxyOf(const Collider& c) const {
  if (c.proxy_ < 0 || static_cast<size_t>(c.proxy_) >= proxies_.size()) return nullptr;
  ColliderRecord* r = proxies_[static_cast<size_t>(c.proxy_)].get();
  return r && r->collider == &c ? r : nullptr;
}

BodyRecord* BulletWorld::BodyOf(const Rigidbody& rb) const {
  if (rb.body_ < 0 || static_cast<size_t>(rb.body_) >= bodies_.size()) return nullptr;
  BodyRecord* b = bodies_[static_cast<size_t>(rb.body_)].get();
  return b && b->rb == &rb ? b : nullptr;
}

BodyRecord* BulletWorld::FindBodyFor(const Collider& c) const {
  if (dynamic_cast<const CharacterController*>(&c)) return nullptr;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& k : t->gameObject().components())
      if (auto* rb = dynamic_cast<const Rigidbody*>(k.get()))
        if (BodyRecord* b = BodyOf(*rb)) return b;
  return nullptr;
}

int BulletWorld::FindOwnerFor(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& k : t->gameObject().components()) {
      if (auto* rb = dynamic_cast<const Rigidbody*>(k.get()))
        if (BodyRecord* b = BodyOf(*rb)) return b->owner;
      if (auto* cc = dynamic_cast<const CharacterController*>(k.get()))
        if (ColliderRecord* r = ProxyOf(*cc); r && r->built) return r->owner;
    }
  return 0;
}

void BulletWorld::AddCollider(Collider& c) {
  if (ProxyOf(c)) return;
  const uint32_t slot = TakeSlot(proxies_, freeProxies_, spareProxies_);
  ColliderRecord& r = *proxies_[slot];
  r.collider = &c;
  r.id = c.id();
  r.slot = slot;
  c.proxy_ = static_cast<int>(slot);
  c.transform().SetWatched(true);
  Build(r);
  // A new controller owns the colliders below it: they stop meeting it.
  if (r.controller)
    for (Transform* child : c.transform().children()) RebuildSubtree(*child);
}

void BulletWorld::RemoveCollider(Collider& c) {
  ColliderRecord* r = ProxyOf(c);
  if (!r) return;
  const size_t first = events_.size();
  changes_.clear();
  tracker_.Forget(r->slot, changes_);
  if (!quiet_) QueueChanges();
  const bool wasController = r->controller;
  Unbuild(*r);
  const uint32_t slot = r->slot;
  if (spareProxies_.size() < kSpareRecords) {
    *r = ColliderRecord();  // its shape and object went with Unbuild
    spareProxies_.push_back(std::move(proxies_[slot]));
  } else {
    proxies_[slot].reset();
  }
  freeProxies_.push_back(slot);
  c.proxy_ = -1;
  if (wasController)
    for (Transform* child : c.transform().children()) RebuildSubtree(*child);
  // A collider on its way out will not be there to report at the next step.
  if (c.destroying() && !quiet_ && events_.size() > first) DispatchFrom(first);
}

void BulletWorld::ColliderChanged(Collider& c) {
  ColliderRecord* r = ProxyOf(c);
  if (!r) return;
  if (r->trigger != c.isTrigger()) {
    // Contacts of the other kind end here; the new kind enters afresh at the next step.
    changes_.clear();
    tracker_.Forget(r->slot, changes_);
    if (!quiet_) QueueChanges();
  }
  Rebuild(*r);
}

void BulletWorld::ColliderDestroyed(Collider& c) {
  if (events_.empty() || quiet_ || dispatching_) return;
  const ObjectId id = c.id();
  // Move the events naming it to the end, in order, and deliver just those.
  auto names = [id](const Event& e) { return e.a == id || e.b == id; };
  if (std::none_of(events_.begin(), events_.end(), names)) return;
  auto mid = std::stable_partition(events_.begin(), events_.end(),
                                   [&](const Event& e) { return !names(e); });
  DispatchFrom(static_cast<size_t>(mid - events_.begin()));
}

void BulletWorld::Rebuild(ColliderRecord& r) {
  Unbuild(r);
  Build(r);
}

void BulletWorld::RebuildSubtree(Transform& root) {
  for (const auto& k : root.gameObject().components())
    if (auto* c = dynamic_cast<Collider*>(k.get()))
      if (ColliderRecord* r = ProxyOf(*c)) Rebuild(*r);
  for (Transform* child : root.children()) RebuildSubtree(*child);
}

void BulletWorld::Build(ColliderRecord& r) {
  Collider& c = *r.collider;
  auto* cc = dynamic_cast<CharacterController*>(&c);
  r.controller = cc != nullptr;
  r.trigger = !cc && c.isTrigger();
  r.body = cc ? nullptr : FindBodyFor(c);
  r.moving = r.controller || r.body;
  r.child = -1;
  r.scale = c.transform().lossyScale();
  const Vec3 s = Abs(r.scale);
  const bool onBody = r.body != nullptr;

  if (cc) {
    Vec3 centre;
    float radius, cylinder;
    cc->GetCapsule(centre, radius, cylinder);
    r.kind = QueryKind::Capsule;
    r.radius = radius;
    r.cylinder = cylinder;
    r.axis = 1;
    if (cylinder > 0)
      r.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
    else
      r.shape = std::make_unique<btSphereShape>(radius);
  } else {
    const ColliderShape sh = c.shape();
    switch (sh.kind) {
      case ColliderShape::Kind::Box: {
        r.kind = QueryKind::Box;
        r.half = Bt(Vec3::Scale(Abs(sh.size), s) * 0.5f);
        r.shape = MakeBox(r.half);
        break;
      }
      case ColliderShape::Kind::Sphere: {
        r.kind = QueryKind::Sphere;
        r.radius = std::max(1e-4f, sh.radius * MaxOf(s));
        r.shape = std::make_unique<btSphereShape>(r.radius);
        break;
      }
      case ColliderShape::Kind::Capsule: {
        r.kind = QueryKind::Capsule;
        r.axis = std::clamp(sh.direction, 0, 2);
        const float along = s[r.axis];
        const float across = std::max(s[(r.axis + 1) % 3], s[(r.axis + 2) % 3]);
        r.radius = std::max(1e-4f, sh.radius * across);
        r.cylinder = std::max(0.0f, sh.height * along - 2 * r.radius);
        if (r.cylinder > 0)
          r.shape = std::make_unique<btCapsuleShape>(r.radius, r.cylinder);
        else
          r.shape = std::make_unique<btSphereShape>(r.radius);
        break;
      }
      case ColliderShape::Kind::Mesh: {
        if (sh.primitive >= 0 && sh.primitive < static_cast<int>(PrimitiveType::Count)) {
          const auto type = static_cast<PrimitiveType>(sh.primitive);
          if (!onBody) {
            r.kind = QueryKind::General;
            r.shape =
                std::make_unique<btScaledBvhTriangleMeshShape>(meshes_->Get(sh.primitive), Bt(s));
          } else {
            // A moving mesh stands in as the convex shape it looks like.
            switch (type) {
              case PrimitiveType::Sphere:
                r.kind = QueryKind::Sphere;
                r.radius = std::max(1e-4f, 0.5f * MaxOf(s));
                r.shape = std::make_unique<btSphereShape>(r.radius);
                break;
              case PrimitiveType::Capsule:
                r.kind = QueryKind::Capsule;
                r.radius = std::max(1e-4f, 0.5f * std::max(s.x, s.z));
                r.cylinder = std::max(0.0f, 2 * s.y - 2 * r.radius);
                if (r.cylinder > 0)
                  r.shape = std::make_unique<btCapsuleShape>(r.radius, r.cylinder);
                else
                  r.shape = std::make_unique<btSphereShape>(r.radius);
                break;
              case PrimitiveType::Cylinder:
                r.kind = QueryKind::General;
                r.shape = std::make_unique<btCylinderShape>(btVector3(0.5f * s.x, s.y, 0.5f * s.z));
                break;
              case PrimitiveType::Plane:
                r.kind = QueryKind::Box;
                r.half = btVector3(5 * s.x, 0.005f, 5 * s.z);
                r.shape = MakeBox(r.half);
                break;
              case PrimitiveType::Quad:
                r.kind = QueryKind::Box;
                r.half = btVector3(0.5f * s.x, 0.5f * s.y, 0.005f);
                r.shape = MakeBox(r.half);
                break;
              default:
                r.kind = QueryKind::Box;
                r.half = Bt(s * 0.5f);
                r.shape = MakeBox(r.half);
                break;
            }
          }
        } else if (sh.triangles && sh.triangles->size() >= 3) {
          r.kind = QueryKind::General;
          const auto& tri = *sh.triangles;
          const size_t n = tri.size() / 3 * 3;
          if (onBody) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (size_t i = 0; i < n; ++i) hull->addPoint(Bt(Vec3::Scale(tri[i], r.scale)), false);
            hull->recalcLocalAabb();
            r.shape = std::move(hull);
          } else {
            r.vertices.resize(n * 3);
            r.indices.resize(n);
            for (size_t i = 0; i < n; ++i) {
              Vec3 v = Vec3::Scale(tri[i], r.scale);
              r.vertices[i * 3] = v.x;
              r.vertices[i * 3 + 1] = v.y;
              r.vertices[i * 3 + 2] = v.z;
              r.indices[i] = static_cast<int>(i);
            }
            r.meshData = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(n / 3), r.indices.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(n), r.vertices.data(), 3 * static_cast<int>(sizeof(float)));
            r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshData.get(), true);
          }
        }
        break;
      }
      case ColliderShape::Kind::None: break;
    }
  }
  if (!r.shape) {
    r.built = false;  // nothing to collide with; stays registered so a later change builds it
    return;
  }
  r.shape->setUserPointer(&r);

  if (r.controller) {
    if (r.owner == 0) r.owner = nextOwner_++;  // kept across rebuilds: the colliders below carry it
  } else if (r.body) {
    r.owner = r.body->owner;
  } else {
    r.owner = FindOwnerFor(c);
  }

  if (r.body && !r.trigger) {
    r.body->solids.push_back(&r);
    r.built = true;
    if (!r.body->gathering) RebuildCompound(*r.body);
    return;
  }
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(r.shape.get());
  obj->setUserPointer(&r);
  obj->setUserIndex(kTagCollider);
  obj->setUserIndex2(r.owner);
  obj->setFriction(kFriction);
  obj->setWorldTransform(ShapePoseFromTransform(r));
  int group, mask;
  if (r.moving) {
    obj->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                           (r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    obj->forceActivationState(DISABLE_DEACTIVATION);
    group = r.trigger ? kGroupMovingTrigger : kGroupMoving;
    mask = kMaskMoving;
  } else {
    obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Asleep: Bullet leaves its bounds alone (we update them when it moves) and never
    // tests it against a sleeping body.
    obj->forceActivationState(ISLAND_SLEEPING);
    group = r.trigger ? kGroupStaticTrigger : kGroupStatic;
    mask = kMaskStatic;
  }
  AddObject(*obj, r.moving, group, mask);
  r.object = std::move(obj);
  if (r.body) r.body->triggers.push_back(&r);
  r.built = true;
}

// Static colliders stay out of the dynamics world's list of objects: Bullet walks that list
// every step (kinematic state, bounds, islands), however still they are, so a level of
// thousands of them would cost every step. Their proxies are in the same broadphase, where
// pairs, casts, contact tests and Bullet's own sweeps find them as before.
void BulletWorld::AddObject(btCollisionObject& o, bool moving, int group, int mask) {
  if (moving) {
    dynamics_->addCollisionObject(&o, group, mask);
    return;
  }
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  o.setBroadphaseHandle(broadphase_->createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o,
                                                 group, mask, dispatcher_.get()));
}

void BulletWorld::RemoveObject(btCollisionObject& o) {
  if (o.getWorldArrayIndex() >= 0) {
    dynamics_->removeCollisionObject(&o);
    return;
  }
  if (btBroadphaseProxy* p = o.getBroadphaseHandle()) {
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(p, dispatcher_.get());
    broadphase_->destroyProxy(p, dispatcher_.get());
    o.setBroadphaseHandle(nullptr);
  }
}

void BulletWorld::Unbuild(ColliderRecord& r) {
  if (r.object) {
    RemoveObject(*r.object);
    r.object.reset();
  }
  if (r.body) {
    BodyRecord& b = *r.body;
    auto& list = r.trigger ? b.triggers : b.solids;
    auto it = std::find(list.begin(), list.end(), &r);
    if (it != list.end()) {
      list.erase(it);
      if (!r.trigger && !b.gathering) RebuildCompound(b);
    }
  }
  r.body = nullptr;
  r.child = -1;
  r.shape.reset();
  r.meshData.reset();
  r.vertices.clear();
  r.indices.clear();
  r.built = false;
}

}  // namespace dh
