#include "physics/BulletWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/GameObject.h"
#include "core/Layers.h"
#include "core/Log.h"
#include "core/Transform.h"
#include "core/World.h"
#include "physics/BulletAllocator.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/ShapeTests.h"
#include "render/PrimitiveMesh.h"
#include "render/PrimitiveType.h"

namespace dh {

namespace {

// Our filter groups (see the header).
constexpr int kGroupStatic = 1;
constexpr int kGroupStaticTrigger = 2;
constexpr int kGroupMoving = 4;
constexpr int kGroupMovingTrigger = 8;
constexpr int kMaskStatic = kGroupMoving | kGroupMovingTrigger;
constexpr int kMaskMoving = kGroupStatic | kGroupStaticTrigger | kGroupMoving | kGroupMovingTrigger;

// Collision objects carry what they stand for in their user index.
constexpr int kTagCollider = 1;
constexpr int kTagBody = 2;

// Solids closer than this count as touching: Bullet keeps resting contacts around zero
// distance, and a pair must not enter again every time the solver nudges it apart.
constexpr btScalar kContactOffset = 0.01f;
constexpr btScalar kFriction = 0.6f;
// Pooled contact manifolds and pair algorithms (see the constructor).
constexpr int kManifoldPool = 256;
constexpr int kAlgorithmPool = 256;
constexpr btScalar kBroadphaseMargin = 0.12f;
// Removed records kept for reuse (see the header); more than this go back to the heap.
constexpr size_t kSpareRecords = 64;
constexpr btScalar kBoxMargin = 0.04f;
// Rays of unlimited length end this far past the bounds of everything there is.
constexpr float kWorldMargin = 1.0f;

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 Dh(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat Dh(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

// 1 / d per axis for ray-box tests; a large finite number for 0 (see shapetest::RayAabb).
btVector3 InverseDir(const btVector3& d) {
  return {d.x() != 0 ? 1 / d.x() : BT_LARGE_FLOAT, d.y() != 0 ? 1 / d.y() : BT_LARGE_FLOAT,
          d.z() != 0 ? 1 / d.z() : BT_LARGE_FLOAT};
}

// Bullet's capsules run along Y; a capsule along X or Z is turned onto its axis.
btQuaternion AxisTurn(int axis) {
  if (axis == 0) return btQuaternion(btVector3(0, 0, 1), -SIMD_HALF_PI);
  if (axis == 2) return btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI);
  return btQuaternion::getIdentity();
}

btTransform ObjectPose(const Transform& t) {
  return btTransform(Bt(t.rotation()), Bt(t.position()));
}

bool Near(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-8f &&
         std::fabs(a.getRotation().dot(b.getRotation())) > 1 - 1e-6f;
}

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

}  // namespace

// ---- records ----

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

// The world pose of a record's shape as Bullet has it now.
btTransform ShapePose(const ColliderRecord& r) {
  if (r.object) return r.object->getWorldTransform();
  const BodyRecord& b = *r.body;
  return b.body->getWorldTransform() * b.compound->getChildTransform(r.child);
}

// The world pose a record's shape should have from its object's transform.
btTransform ShapePoseFromTransform(const ColliderRecord& r) {
  if (r.controller) {
    Vec3 centre;
    float radius, cylinder;
    static_cast<const CharacterController*>(r.collider)->GetCapsule(centre, radius, cylinder);
    return btTransform(btQuaternion::getIdentity(), Bt(centre));
  }
  const Transform& t = r.collider->transform();
  const Quat q = t.rotation();
  const Vec3 offset = q * Vec3::Scale(r.collider->center(), r.scale);
  btTransform pose(Bt(q), Bt(t.position() + offset));
  if (r.kind == QueryKind::Capsule && r.axis != 1)
    pose.setRotation(pose.getRotation() * AxisTurn(r.axis));
  return pose;
}

bool ScaleChanged(const ColliderRecord& r) {
  if (r.controller) return false;
  Vec3 s = r.collider->transform().lossyScale();
  return std::fabs(s.x - r.scale.x) > 1e-5f || std::fabs(s.y - r.scale.y) > 1e-5f ||
         std::fabs(s.z - r.scale.z) > 1e-5f;
}

std::unique_ptr<btBoxShape> MakeBox(btVector3 half) {
  half.setMax(btVector3(1e-3f, 1e-3f, 1e-3f));
  auto box = std::make_unique<btBoxShape>(half);
  box->setMargin(std::min(kBoxMargin, half[half.minAxis()] * 0.2f));
  return box;
}

// A kept record if there is one, else a new one.
template <class T>
std::unique_ptr<T> TakeSpare(std::vector<std::unique_ptr<T>>& spares) {
  if (spares.empty()) return std::make_unique<T>();
  std::unique_ptr<T> r = std::move(spares.back());
  spares.pop_back();
  return r;
}

// Bullet's dispatcher, knowing whose world it serves (for the near callback).
struct OwnedDispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  BulletWorld* owner = nullptr;
};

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
      if (p->object) dynamics_->removeCollisionObject(p->object.get());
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
  uint32_t slot;
  if (!freeProxies_.empty()) {
    slot = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    slot = static_cast<uint32_t>(proxies_.size());
    proxies_.emplace_back();
  }
  std::unique_ptr<ColliderRecord> rec = TakeSpare(spareProxies_);
  rec->collider = &c;
  rec->id = c.id();
  rec->slot = slot;
  ColliderRecord& r = *rec;
  proxies_[slot] = std::move(rec);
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
  dynamics_->addCollisionObject(obj.get(), group, mask);
  r.object = std::move(obj);
  if (r.body) r.body->triggers.push_back(&r);
  r.built = true;
}

void BulletWorld::Unbuild(ColliderRecord& r) {
  if (r.object) {
    dynamics_->removeCollisionObject(r.object.get());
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

// ---- bodies ----

void BulletWorld::AddBody(Rigidbody& rb) {
  if (BodyOf(rb)) return;
  uint32_t slot;
  if (!freeBodies_.empty()) {
    slot = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    slot = static_cast<uint32_t>(bodies_.size());
    bodies_.emplace_back();
  }
  std::unique_ptr<BodyRecord> rec = TakeSpare(spareBodies_);
  BodyRecord& b = *rec;
  bodies_[slot] = std::move(rec);
  b.rb = &rb;
  b.slot = slot;
  b.owner = nextOwner_++;
  b.kinematic = rb.isKinematic_;
  rb.body_ = static_cast<int>(slot);
  rb.transform().SetWatched(true);

  b.standIn = std::make_unique<btSphereShape>(0.01f);
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.standIn.get());
  info.m_startWorldTransform = ObjectPose(rb.transform());
  info.m_friction = kFriction;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kTagBody);
  b.body->setUserIndex2(b.owner);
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
  rb.velocity_ = Dh(b.body->getLinearVelocity());
  rb.angularVelocity_ = Dh(b.body->getAngularVelocity());
  if (b.inWorld) dynamics_->removeRigidBody(b.body.get());
  b.inWorld = false;
  rb.body_ = -1;
  // Its colliders stay where they are, now static (or part of a body further up).
  b.gathering = true;
  members_.assign(b.solids.begin(), b.solids.end());
  members_.insert(members_.end(), b.triggers.begin(), b.triggers.end());
  for (ColliderRecord* r : members_) Rebuild(*r);
  members_.clear();
  const uint32_t slot = b.slot;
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
  b->kinematic = rb.isKinematic_;
  b->body->setLinearVelocity(btVector3(0, 0, 0));
  b->body->setAngularVelocity(btVector3(0, 0, 0));
  // Bullet files bodies under filter groups when they are added: take it out and put it back.
  RebuildCompound(*b);
}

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
    btScalar w = std::max(ext.x() * ext.y() * ext.z(), btScalar(1e-9));
    sum += (toObject * ShapePoseFromTransform(*r).getOrigin()) * w;
    weight += w;
  }
  b.com = weight > 0 ? sum / weight : btVector3(0, 0, 0);
  const btTransform bodyPose = objectPose * btTransform(btQuaternion::getIdentity(), b.com);
  const btTransform toBody = bodyPose.inverse();

  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()) + 1);
  for (size_t i = 0; i < b.solids.size(); ++i) {
    ColliderRecord& r = *b.solids[i];
    r.child = static_cast<int>(i);
    compound->addChildShape(toBody * ShapePoseFromTransform(r), r.shape.get());
  }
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
    const btTransform& only = compound->getChildTransform(0);
    if (only.getOrigin().length2() < 1e-12f && std::fabs(only.getRotation().w()) > 1 - 1e-6f)
      simulated = b.solids[0]->shape.get();
  }
  b.body->setCollisionShape(simulated);
  b.compound = std::move(compound);
  b.body->setWorldTransform(bodyPose);
  b.body->setInterpolationWorldTransform(bodyPose);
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
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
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
    const float keep = 1.0f / (1.0f + drag * fixedDt_);
    return btScalar(std::clamp(1.0f - std::pow(keep, 1.0f / fixedDt_), 0.0f, 1.0f));
  };
  body.setDamping(damping(rb.drag_), damping(rb.angularDrag_));

  const uint32_t c = rb.constraints_;
  using namespace RigidbodyConstraints;
  body.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1,
                                 c & FreezePositionZ ? 0 : 1));
  body.setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1,
                                  c & FreezeRotationZ ? 0 : 1));

  // Small fast bodies (a projectile) are swept, so they cannot pass through a thin wall.
  btVector3 lo, hi;
  b.compound->getAabb(btTransform::getIdentity(), lo, hi);
  const btScalar minHalf = std::max(btScalar(0.005), ((hi - lo) * 0.5f)[((hi - lo)).minAxis()]);
  body.setCcdMotionThreshold(minHalf);
  body.setCcdSweptSphereRadius(minHalf * 0.8f);
}

void BulletWorld::AddToWorld(BodyRecord& b) {
  if (b.inWorld) return;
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
  for (auto& b : bodies_)
    if (b) b->body->setGravity(b->rb->useGravity_ && !b->kinematic ? Bt(g) : btVector3(0, 0, 0));
}

// ---- the frame ----

void BulletWorld::Sync() {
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
  const btTransform local = bodyPose.inverse() * ShapePoseFromTransform(r);
  if (!Near(local, b.compound->getChildTransform(r.child))) RebuildCompound(b);
}

namespace {
struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (co->getUserIndex() == kTagBody && co->getActivationState() == ISLAND_SLEEPING)
      co->activate(true);
    return true;
  }
};
}  // namespace

void BulletWorld::WakeBodiesNear(const btCollisionObject& moved) {
  const btBroadphaseProxy* proxy = moved.getBroadphaseHandle();
  if (!proxy) return;
  WakeCallback cb;
  broadphase_->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, cb);
}

void BulletWorld::SyncBody(BodyRecord& b) {
  const Transform& t = b.rb->transform();
  if (t.version() == b.ownVersion) return;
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
  for (auto& b : bodies_)
    if (b && b->inWorld) b->preVelocity = b->body->getLinearVelocity();
  tracker_.BeginStep();  // the near phase touches pairs during the step
  ++stepCount_;  // the near phase's features are of this step's poses
  dynamics_->stepSimulation(dt, 0);
  WriteBack();
  CollectContacts();
}

void BulletWorld::WriteBack() {
  for (auto& bp : bodies_) {
    if (!bp || !bp->inWorld || bp->kinematic || !bp->body->isActive()) continue;
    BodyRecord& b = *bp;
    const btTransform object =
        b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b.com);
    Transform& t = b.rb->transform();
    t.SetPositionAndRotation(Dh(object.getOrigin()), Dh(object.getRotation()));
    b.ownVersion = t.version();
  }
}

Vec3 BulletWorld::VelocityOf(const ColliderRecord& r) const {
  if (r.controller) return static_cast<const CharacterController*>(r.collider)->velocity();
  if (!r.body) return {};
  return Dh(r.body->kinematic ? r.body->body->getLinearVelocity() : r.body->preVelocity);
}

namespace {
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
}  // namespace

int BulletWorld::manifoldCount() const { return dispatcher_->getNumManifolds(); }

int BulletWorld::bodyCount(bool awakeOnly) const {
  int n = 0;
  for (const auto& b : bodies_)
    if (b && b->inWorld && (!awakeOnly || b->body->isActive())) ++n;
  return n;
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
    if (count[i] > kMaxShapes) return false;
  }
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
  if (pair.m_algorithm) {
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
  }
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

// ---- casts ----

float BulletWorld::ClipToWorld(Vec3 origin, Vec3 dir, float maxDistance) const {
  if (colliderCount() == 0) return -1;
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  lo -= btVector3(kWorldMargin, kWorldMargin, kWorldMargin);
  hi += btVector3(kWorldMargin, kWorldMargin, kWorldMargin);
  const btVector3 inv = InverseDir(Bt(dir));
  btScalar t0, t1;
  const btScalar limit = std::isfinite(maxDistance) ? maxDistance : BT_LARGE_FLOAT;
  if (!shapetest::RayAabb(Bt(origin), inv, lo, hi, limit, t0, t1)) return -1;
  return std::min(static_cast<float>(t1), maxDistance);
}

namespace {

// Walks both trees of the broadphase along a ray (boxes grown by `grow` for swept shapes),
// nearest boxes first, never into a box that starts beyond q.limit(), which shrinks as hits
// are found. Bullet's own walk goes to the end of the ray, whatever it has hit on the way.
template <class Q>
void WalkNode(const btDbvtNode* root, const btVector3& origin, const btVector3& invDir,
              const btVector3& grow, Q& q) {
  struct Entry {
    const btDbvtNode* node;
    btScalar enter;  // where the ray enters its box
  };
  constexpr int kStack = 256;
  Entry stack[kStack];
  int top = 0;
  btScalar t0, t1;
  if (!shapetest::RayAabb(origin, invDir, root->volume.Mins() - grow, root->volume.Maxs() + grow,
                          q.limit(), t0, t1))
    return;
  stack[top++] = {root, t0};
  while (top > 0) {
    const Entry e = stack[--top];
    if (e.enter > q.limit()) continue;  // a nearer hit was found since it was pushed
    const btDbvtNode* n = e.node;
    if (n->isleaf()) {
      q.Visit(static_cast<const btBroadphaseProxy*>(n->data));
      continue;
    }
    if (top + 2 > kStack) {  // a tree this deep is pathological; go on by recursion
      WalkNode(n->childs[0], origin, invDir, grow, q);
      WalkNode(n->childs[1], origin, invDir, grow, q);
      continue;
    }
    btScalar a0, b0;
    const bool ha = shapetest::RayAabb(origin, invDir, n->childs[0]->volume.Mins() - grow,
                                       n->childs[0]->volume.Maxs() + grow, q.limit(), a0, t1);
    const bool hb = shapetest::RayAabb(origin, invDir, n->childs[1]->volume.Mins() - grow,
                                       n->childs[1]->volume.Maxs() + grow, q.limit(), b0, t1);
    // Pushed far first, so the near one is taken next.
    if (ha && hb) {
      if (a0 <= b0) {
        stack[top++] = {n->childs[1], b0};
        stack[top++] = {n->childs[0], a0};
      } else {
        stack[top++] = {n->childs[0], a0};
        stack[top++] = {n->childs[1], b0};
      }
    } else if (ha) {
      stack[top++] = {n->childs[0], a0};
    } else if (hb) {
      stack[top++] = {n->childs[1], b0};
    }
  }
}

template <class Q>
void Walk(btDbvtBroadphase& bp, const btVector3& origin, const btVector3& dir,
          const btVector3& grow, Q& q) {
  const btVector3 inv = InverseDir(dir);
  for (const btDbvt& set : bp.m_sets)
    if (set.m_root) WalkNode(set.m_root, origin, inv, grow, q);
}

bool Accepts(const ColliderRecord& r, uint32_t layerMask, bool triggers, const GameObject* skip) {
  if (!r.built) return false;
  if (r.trigger && !triggers) return false;
  const GameObject& go = r.collider->gameObject();
  const int layer = go.layer();
  if (layer < 0 || layer >= Layer::Count || !(layerMask & Layer::Bit(layer))) return false;
  if (skip && go.transform().IsChildOf(skip->transform())) return false;
  return true;
}

// Calls fn for every collider record standing behind a collision object.
template <class Fn>
void ForEachRecord(const btCollisionObject* co, Fn&& fn) {
  if (co->getUserIndex() == kTagCollider) {
    fn(*static_cast<ColliderRecord*>(co->getUserPointer()));
  } else if (co->getUserIndex() == kTagBody) {
    for (ColliderRecord* r : static_cast<BodyRecord*>(co->getUserPointer())->solids) fn(*r);
  }
}

// The closest hit of a general ray test against one shape.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  btVector3 normal{0, 0, 0};
  bool world = false;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = r.m_hitNormalLocal;
    world = normalInWorldSpace;
    return r.m_hitFraction;
  }
};

// The closest hit of a convex sweep against one shape, skipping surfaces being left.
struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
  btVector3 dir{0, 0, 0};
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
  bool any = false;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override {
    btVector3 n = r.m_hitNormalLocal;
    if (!normalInWorldSpace && r.m_hitCollisionObject)
      n = r.m_hitCollisionObject->getWorldTransform().getBasis() * n;
    if (n.length2() < 1e-12f) return m_closestHitFraction;
    n.normalize();
    if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    normal = n;
    point = r.m_hitPointLocal;
    any = true;
    return r.m_hitFraction;
  }
};

}  // namespace

// A ray through the broadphase, tested exactly against every candidate collider.
struct RayQuery {
  btVector3 origin, dir, invDir;
  uint32_t layerMask = 0;
  bool triggers = false;
  const GameObject* skip = nullptr;
  btScalar best = 0;  // nearest hit so far, or the ray's length
  btScalar length = 0;
  ColliderRecord* hit = nullptr;
  btVector3 hitNormal;
  std::vector<RaycastHit>* all = nullptr;  // RaycastAll: every hit, no pruning

  void Init(Vec3 o, Vec3 d, float len) {
    origin = Bt(o);
    dir = Bt(d);
    invDir = InverseDir(dir);
    length = len;
    best = len;
  }
  btScalar limit() const { return all ? length : best; }

  void Visit(const btBroadphaseProxy* proxy) {
    // A trigger's group says so without a look at its object (rays through a crowd pass many).
    if (!triggers && (proxy->m_collisionFilterGroup & (kGroupStaticTrigger | kGroupMovingTrigger)))
      return;
    btScalar t0, t1;
    if (!shapetest::RayAabb(origin, invDir, proxy->m_aabbMin, proxy->m_aabbMax, limit(), t0, t1))
      return;
    ForEachRecord(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                  [this](ColliderRecord& r) { Test(r); });
  }

  void Test(ColliderRecord& r) {
    if (!Accepts(r, layerMask, triggers, skip)) return;
    const btTransform pose = ShapePose(r);
    btScalar t = 0;
    btVector3 n;
    bool got = false;
    switch (r.kind) {
      case QueryKind::Sphere:
        if ((origin - pose.getOrigin()).length() <= r.radius) return;  // inside
        got = shapetest::RaySphere(origin, dir, pose.getOrigin(), r.radius, best, t, n);
        break;
      case QueryKind::Box:
        if (shapetest::PointBoxDistance(origin, pose, r.half) <= 0) return;
        got = shapetest::RayBox(origin, dir, pose, r.half, best, t, n);
        break;
      case QueryKind::Capsule: {
        const btVector3 axis = pose.getBasis().getColumn(1) * (r.cylinder * 0.5f);
        const btVector3 a = pose.getOrigin() - axis, b = pose.getOrigin() + axis;
        if (shapetest::PointSegmentDistance(origin, a, b) <= r.radius) return;
        got = shapetest::RayCapsule(origin, dir, a, b, r.radius, best, t, n);
        break;
      }
      case QueryKind::General: {
        ClosestRay cb;
        cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        const btTransform from(btQuaternion::getIdentity(), origin);
        const btTransform to(btQuaternion::getIdentity(), origin + dir * best);
        btCollisionObject* co = r.object ? r.object.get() : r.body->body.get();
        btCollisionWorld::rayTestSingle(from, to, co, r.shape.get(), pose, cb);
        if (!cb.hasHit() || cb.m_closestHitFraction <= btScalar(1e-6))
          return;  // none, or from inside
        t = cb.m_closestHitFraction * best;
        n = cb.world ? cb.normal : pose.getBasis() * cb.normal;
        got = true;
        break;
      }
    }
    if (!got) return;
    if (n.length2() > 1e-12f) n.normalize();
    if (n.dot(dir) > 0) n = -n;
    if (all) {
      RaycastHit h;
      h.collider = r.collider;
      h.gameObject = &r.collider->gameObject();
      h.rigidbody = r.body ? r.body->rb : nullptr;
      h.point = Dh(origin + dir * t);
      h.normal = Dh(n);
      h.distance = t;
      all->push_back(h);
      return;
    }
    if (t <= best) {
      best = t;
      hit = &r;
      hitNormal = n;
    }
  }
};

bool BulletWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                          bool triggers, const GameObject* skip, RaycastHit& hit) {
  Sync();
  const Vec3 dir = direction.normalized();
  if (dir == Vec3::zero() || !(maxDistance > 0) || !IsFinite(origin)) return false;
  const float length = ClipToWorld(origin, dir, maxDistance);
  if (length < 0) return false;
  RayQuery q;
  q.Init(origin, dir, length);
  q.layerMask = layerMask;
  q.triggers = triggers;
  q.skip = skip;
  Walk(*dbvt_, q.origin, q.dir, btVector3(0, 0, 0), q);
  if (!q.hit) return false;
  hit.collider = q.hit->collider;
  hit.gameObject = &q.hit->collider->gameObject();
  hit.rigidbody = q.hit->body ? q.hit->body->rb : nullptr;
  hit.distance = q.best;
  hit.point = Dh(q.origin + q.dir * q.best);
  hit.normal = Dh(q.hitNormal);
  return true;
}

int BulletWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                            bool triggers, const GameObject* skip, std::vector<RaycastHit>& out) {
  out.clear();
  Sync();
  const Vec3 dir = direction.normalized();
  if (dir == Vec3::zero() || !(maxDistance > 0) || !IsFinite(origin)) return 0;
  const float length = ClipToWorld(origin, dir, maxDistance);
  if (length < 0) return 0;
  RayQuery q;
  q.Init(origin, dir, length);
  q.layerMask = layerMask;
  q.triggers = triggers;
  q.skip = skip;
  q.all = &out;
  Walk(*dbvt_, q.origin, q.dir, btVector3(0, 0, 0), q);
  std::sort(out.begin(), out.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return static_cast<int>(out.size());
}

// A convex shape swept through the broadphase: sphere casts and the controller's capsule.
struct SweepQuery {
  const btConvexShape* shape = nullptr;
  btVector3 from, dir, invDir;
  btScalar length = 0;
  btScalar best = 0;  // fraction of length
  btVector3 extent;   // half size of the swept shape's bounds
  // Sphere casts: the usual filters, and nothing the sphere starts in.
  uint32_t layerMask = Layer::AllLayers;
  bool triggers = false;
  const GameObject* skip = nullptr;
  bool skipStartOverlaps = false;
  btScalar sphereRadius = 0;
  // The swept shape as exact tests see it: an upright capsule (a sphere when cylinder is 0).
  btScalar castRadius = 0;
  btScalar castCylinder = 0;
  // Controller sweeps: solids of every layer except its own.
  int ignoreOwner = 0;
  bool solidsOnly = false;
  ColliderRecord* hit = nullptr;
  btVector3 hitNormal, hitPoint;

  void Init(const btConvexShape* s, Vec3 a, Vec3 d, float len) {
    shape = s;
    from = Bt(a);
    dir = Bt(d);
    length = len;
    best = 1;
    invDir = InverseDir(dir);
    btVector3 lo, hi;
    s->getAabb(btTransform::getIdentity(), lo, hi);
    extent = (hi - lo) * 0.5f;
  }
  btScalar limit() const { return best * length; }

  void Visit(const btBroadphaseProxy* proxy) {
    const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (ignoreOwner != 0 && co->getUserIndex2() == ignoreOwner) return;
    if (solidsOnly && !co->hasContactResponse()) return;
    btScalar t0, t1;
    if (!shapetest::RayAabb(from, invDir, proxy->m_aabbMin - extent, proxy->m_aabbMax + extent,
                            limit(), t0, t1))
      return;
    ForEachRecord(co, [this](ColliderRecord& r) { Test(r); });
  }

  // Spheres and upright capsules against boxes, spheres and (for spheres) capsules have exact
  // answers, several times cheaper than Bullet's general sweep. False: use Bullet's.
  bool Exact(ColliderRecord& r, const btTransform& pose) {
    const btScalar maxT = best * length;
    const btVector3 up(0, 1, 0);
    const btVector3 lift = up * (castCylinder * 0.5f);
    btScalar t = 0;
    btVector3 n, p;
    bool got = false;
    switch (r.kind) {
      case QueryKind::Box:
        if (castCylinder <= 0) {
          got = shapetest::SweepSphereBox(from, dir, castRadius, pose, r.half, maxT, t, n, p);
        } else if (pose.getBasis().getColumn(1).y() > 1 - 1e-5f) {
          // An upright capsule against a box standing upright: a sphere against the box
          // stretched by the capsule's straight part.
          got =
              shapetest::SweepSphereBox(from, dir, castRadius, pose, r.half + lift, maxT, t, n, p);
          if (got) {
            const btVector3 local = pose.invXform(p);
            p = pose(btVector3(std::clamp(local.x(), -r.half.x(), r.half.x()),
                               std::clamp(local.y(), -r.half.y(), r.half.y()),
                               std::clamp(local.z(), -r.half.z(), r.half.z())));
          }
        } else {
          return false;
        }
        break;
      case QueryKind::Sphere:
        got = shapetest::SweepSphereCapsule(from, dir, castRadius, pose.getOrigin() - lift,
                                            pose.getOrigin() + lift, r.radius, maxT, t, n, p);
        if (got) p = pose.getOrigin() + n * r.radius;
        break;
      case QueryKind::Capsule: {
        if (castCylinder > 0) return false;
        const btVector3 axis = pose.getBasis().getColumn(1) * (r.cylinder * 0.5f);
        got = shapetest::SweepSphereCapsule(from, dir, castRadius, pose.getOrigin() - axis,
                                            pose.getOrigin() + axis, r.radius, maxT, t, n, p);
        break;
      }
      case QueryKind::General: return false;
    }
    if (got && n.dot(dir) < -1e-4f && t / length <= best) {
      best = t / length;
      hit = &r;
      hitNormal = n;
      hitPoint = p;
    }
    return true;
  }

  bool StartsInside(const ColliderRecord& r, const btTransform& pose) const {
    switch (r.kind) {
      case QueryKind::Sphere: return (from - pose.getOrigin()).length() <= r.radius + sphereRadius;
      case QueryKind::Box: return shapetest::PointBoxDistance(from, pose, r.half) <= sphereRadius;
      case QueryKind::Capsule: {
        const btVector3 axis = pose.getBasis().getColumn(1) * (r.cylinder * 0.5f);
        return shapetest::PointSegmentDistance(from, pose.getOrigin() - axis,
                                               pose.getOrigin() + axis) <= r.radius + sphereRadius;
      }
      case QueryKind::General: return false;  // judged by the sweep: a hit at distance 0
    }
    return false;
  }

  void Test(ColliderRecord& r) {
    if (solidsOnly) {
      if (!r.built || r.trigger) return;
    } else if (!Accepts(r, layerMask, triggers, skip)) {
      return;
    }
    const btTransform pose = ShapePose(r);
    if (skipStartOverlaps && StartsInside(r, pose)) return;
    if (Exact(r, pose)) return;
    ClosestSweep cb;
    cb.dir = dir;
    cb.m_closestHitFraction = best;
    const btTransform a(btQuaternion::getIdentity(), from);
    const btTransform b(btQuaternion::getIdentity(), from + dir * length);
    btCollisionObject* co = r.object ? r.object.get() : r.body->body.get();
    btCollisionWorld::objectQuerySingle(shape, a, b, co, r.shape.get(), pose, cb, 0);
    if (!cb.any) return;
    if (skipStartOverlaps && r.kind == QueryKind::General &&
        cb.m_closestHitFraction <= btScalar(1e-6))
      return;
    if (cb.m_closestHitFraction <= best) {
      best = cb.m_closestHitFraction;
      hit = &r;
      hitNormal = cb.normal;
      hitPoint = cb.point;
    }
  }
};

bool BulletWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                             uint32_t layerMask, bool triggers, const GameObject* skip,
                             RaycastHit& hit) {
  Sync();
  const Vec3 dir = direction.normalized();
  if (dir == Vec3::zero() || !(maxDistance > 0) || !(radius > 0) || !IsFinite(origin)) return false;
  float length = ClipToWorld(origin, dir, maxDistance);
  if (length < 0) return false;
  length = std::max(length, 1e-4f);
  btSphereShape sphere(radius);
  SweepQuery q;
  q.Init(&sphere, origin, dir, length);
  q.layerMask = layerMask;
  q.triggers = triggers;
  q.skip = skip;
  q.skipStartOverlaps = true;
  q.sphereRadius = radius;
  q.castRadius = radius;
  Walk(*dbvt_, q.from, q.dir, q.extent, q);
  if (!q.hit) return false;
  hit.collider = q.hit->collider;
  hit.gameObject = &q.hit->collider->gameObject();
  hit.rigidbody = q.hit->body ? q.hit->body->rb : nullptr;
  hit.distance = q.best * length;
  hit.point = Dh(q.hitPoint);
  hit.normal = Dh(q.hitNormal);
  return true;
}

// ---- the character controller ----

bool BulletWorld::SweepCapsule(const CharacterController& self, float radius, float cylinder,
                               Vec3 from, Vec3 to, SweepHit& hit) {
  const Vec3 delta = to - from;
  const float length = delta.magnitude();
  if (length < 1e-6f) return false;
  const ColliderRecord* me = ProxyOf(self);
  btCapsuleShape capsule(radius, std::max(cylinder, 0.0f));
  btSphereShape sphere(radius);
  const btConvexShape* shape =
      cylinder > 1e-5f ? static_cast<const btConvexShape*>(&capsule) : &sphere;
  SweepQuery q;
  q.Init(shape, from, delta / length, length);
  q.ignoreOwner = me ? me->owner : -1;
  q.solidsOnly = true;
  q.castRadius = radius;
  q.castCylinder = cylinder > 1e-5f ? cylinder : 0;
  Walk(*dbvt_, q.from, q.dir, q.extent, q);
  if (!q.hit) return false;
  hit.collider = q.hit->collider;
  hit.distance = q.best * length;
  hit.point = Dh(q.hitPoint);
  hit.normal = Dh(q.hitNormal);
  return true;
}

namespace {
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  int ignoreOwner = 0;
  Penetration* out = nullptr;
  int max = 0;
  int count = 0;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (co == self || !co->hasContactResponse()) return false;
    return ignoreOwner == 0 || co->getUserIndex2() != ignoreOwner;
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    const btScalar d = cp.getDistance();
    if (d >= -1e-4f) return 0;
    // The capsule is one side; the normal on the other points at it.
    const bool capsuleFirst = w0->getCollisionObject() == self;
    const btCollisionObject* other =
        capsuleFirst ? w1->getCollisionObject() : w0->getCollisionObject();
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
    const int mask = r->object->getBroadphaseHandle()->m_collisionFilterMask;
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
  dynamics_->updateSingleAabb(r->object.get());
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
  return Dh(ObjectPose(rb.transform()) * b->com);
}

void BulletWorld::AddForce(Rigidbody& rb, Vec3 force, ForceMode mode) {
  BodyRecord* b = BodyOf(rb);
  if (!IsFinite(force)) return;
  if (!b) {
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
      body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
}

void BulletWorld::AddForceAtPosition(Rigidbody& rb, Vec3 force, Vec3 position, ForceMode mode) {
  BodyRecord* b = BodyOf(rb);
  if (!b) {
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
    case ForceMode::VelocityChange: body.applyImpulse(f * rb.mass_, rel); break;
  }
}

void BulletWorld::AddTorque(Rigidbody& rb, Vec3 torque, ForceMode mode) {
  BodyRecord* b = BodyOf(rb);
  if (!b) {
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
  if (BodyRecord* b = BodyOf(rb); b && !b->kinematic) b->body->activate(true);
}

}  // namespace dh
