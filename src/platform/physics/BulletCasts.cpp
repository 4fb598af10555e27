// BulletWorld's casts: rays and swept spheres and capsules through the broadphase's trees,
// tested exactly against spheres, capsules and boxes and by Bullet against the rest.
#include "physics/BulletWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Layers.h"
#include "core/Transform.h"
#include "physics/BulletRecords.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/ShapeTests.h"

namespace dh {

namespace {

// Rays of unlimited length end this far past the bounds of everything there is.
constexpr float kWorldMargin = 1.0f;

}  // namespace

// ---- casts ----

float BulletWorld::ClipToWorld(Vec3 origin, Vec3 dir, float maxDistance) const {
  // A negative result tells the callers that nothing can be hit, either because there are no
  // colliders or because the ray misses the world's bounds. They then return before walking any
  // tree.
  if (colliderCount() == 0) return -1;
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  lo -= btVector3(kWorldMargin, kWorldMargin, kWorldMargin);
  hi += btVector3(kWorldMargin, kWorldMargin, kWorldMargin);
  const btVector3 inv = InverseDir(Bt(dir));
  btScalar t0, t1;
  // An infinite distance is replaced by a finite one for the slab arithmetic only. The minimum
  // taken below still uses the caller's value.
  const btScalar limit = std::isfinite(maxDistance) ? maxDistance : BT_LARGE_FLOAT;
  if (!shapetest::RayAabb(Bt(origin), inv, lo, hi, limit, t0, t1)) return -1;
  // Ends the ray where it leaves the grown bounds, so later arithmetic has a finite length. With
  // bounds reaching x = 10, a ray from x = 0 along +x gets 11 when unlimited and 5 when
  // maxDistance is 5.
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
    // Kept with the node so that a popped entry can be checked against the current limit without
    // testing its box again.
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
      // Each call starts a fresh stack and tests its child's box against the current limit, so
      // hits found under the first child already shorten the walk of the second.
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
      // With a0 = 2 and b0 = 5, child 1 goes in first and child 0 is popped next. If child 0
      // yields a hit at 3, child 1 is dropped when popped, since 5 > 3.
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
  // Q has to offer limit() and Visit(). The same q serves both trees, so a hit found in the first
  // one prunes the second. A tree with nothing in it has a null root and is passed over.
  const btVector3 inv = InverseDir(dir);
  for (const btDbvt& set : bp.m_sets)
    if (set.m_root) WalkNode(set.m_root, origin, inv, grow, q);
}

bool Accepts(const ColliderRecord& r, uint32_t layerMask, bool triggers, const GameObject* skip) {
  if (!r.built) return false;
  if (r.trigger && !triggers) return false;
  const GameObject& go = r.collider->gameObject();
  // The range check stands before Layer::Bit, so a layer outside 0 to Count - 1 is refused and
  // never turned into a mask bit.
  const int layer = go.layer();
  if (layer < 0 || layer >= Layer::Count || !(layerMask & Layer::Bit(layer))) return false;
  if (skip && go.transform().IsChildOf(skip->transform())) return false;
  return true;
}

// Calls fn for every collider record standing behind a collision object.
template <class Fn>
void ForEachRecord(const btCollisionObject* co, Fn&& fn) {
  // The user index says what the user pointer points to, so it must be checked before the cast. A
  // body's object stands for all its solid colliders, and objects with other tags are ignored.
  if (co->getUserIndex() == kTagCollider) {
    fn(*static_cast<ColliderRecord*>(co->getUserPointer()));
  } else if (co->getUserIndex() == kTagBody) {
    for (ColliderRecord* r : static_cast<BodyRecord*>(co->getUserPointer())->solids) fn(*r);
  }
}

// The closest hit of a general ray test against one shape.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  btVector3 normal{0, 0, 0};
  // Tells which space `normal` is in. The normal is stored as Bullet reported it, and
  // RayQuery::Test rotates it into the world when this is false.
  bool world = false;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    // hasHit() looks at this pointer, so without it every hit would read as a miss.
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
    // Bullet may report the normal in the object's own space. It has to be in world space before
    // it is compared with the sweep direction below.
    if (!normalInWorldSpace && r.m_hitCollisionObject)
      n = r.m_hitCollisionObject->getWorldTransform().getBasis() * n;
    // Returning the old fraction rejects this contact without shortening the sweep, so surfaces
    // farther along can still be reported. A normal this short could not be normalized either.
    if (n.length2() < 1e-12f) return m_closestHitFraction;
    n.normalize();
    // Only surfaces facing the motion count. A shape sliding along +x over a floor with normal (0,
    // 1, 0) gets a dot product of 0, so the floor does not stop it.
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
  // dir must have unit length, because the t values from the tests are used directly as distances.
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
    // Starting at the full length lets the first hit within range pass the `t <= best` check, with
    // no special case for "nothing found yet".
    best = len;
  }
  // While collecting all hits, Test returns before it lowers best, so both the boxes and the exact
  // tests keep covering the whole ray.
  btScalar limit() const { return all ? length : best; }

  void Visit(const btBroadphaseProxy* proxy) {
    // A trigger's group says so without a look at its object (rays through a crowd pass many).
    if (!triggers && (proxy->m_collisionFilterGroup & (kGroupStaticTrigger | kGroupMovingTrigger)))
      return;
    btScalar t0, t1;
    // The tree may keep a leaf's box enlarged to allow for movement. The proxy's own box can be
    // tighter, so this check can save an exact test.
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
        // A ray that starts inside a shape or on its surface does not hit that shape. The box and
        // capsule cases keep the same rule.
        if ((origin - pose.getOrigin()).length() <= r.radius) return;  // inside
        got = shapetest::RaySphere(origin, dir, pose.getOrigin(), r.radius, best, t, n);
        break;
      case QueryKind::Box:
        if (shapetest::PointBoxDistance(origin, pose, r.half) <= 0) return;
        got = shapetest::RayBox(origin, dir, pose, r.half, best, t, n);
        break;
      case QueryKind::Capsule: {
        // The capsule's axis is its local Y, and `cylinder` is the length of the straight part
        // alone. An upright capsule at y = 5 with cylinder 2 and radius 0.5 has its segment from y
        // = 4 to 6 and its surface from 3.5 to 6.5.
        const btVector3 axis = pose.getBasis().getColumn(1) * (r.cylinder * 0.5f);
        const btVector3 a = pose.getOrigin() - axis, b = pose.getOrigin() + axis;
        if (shapetest::PointSegmentDistance(origin, a, b) <= r.radius) return;
        got = shapetest::RayCapsule(origin, dir, a, b, r.radius, best, t, n);
        break;
      }
      case QueryKind::General: {
        ClosestRay cb;
        // Triangles struck from behind are not reported, so a ray can leave a mesh through its
        // back faces without a hit.
        cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        const btTransform from(btQuaternion::getIdentity(), origin);
        // The test ray ends at the nearest hit so far, so the fraction coming back is of best, not
        // of length. With best = 20, a fraction of 0.25 gives t = 5.
        const btTransform to(btQuaternion::getIdentity(), origin + dir * best);
        // A collider without an object of its own belongs to a body, whose object stands in for
        // it. The shape is still placed by `pose`, which is passed separately.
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
    // The reported normal is made to face back toward the ray's origin, whichever way the shape's
    // test gave it.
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
    // At equal distances the collider visited later wins, so the choice between two coincident
    // surfaces depends on the order of the walk.
    if (t <= best) {
      best = t;
      hit = &r;
      hitNormal = n;
    }
  }
};

bool BulletWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                          bool triggers, const GameObject* skip, RaycastHit& hit) {
  // Comes before ClipToWorld and Walk, since both read the broadphase.
  Sync();
  const Vec3 dir = direction.normalized();
  // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative lengths. On
  // every false return `hit` is left as the caller passed it.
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
  // Cleared before any early return, so a call that finds nothing never leaves an earlier call's
  // hits in the list.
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
  // Must be set before the walk, because it switches both limit() and Test from nearest hit to
  // collecting.
  q.all = &out;
  Walk(*dbvt_, q.origin, q.dir, btVector3(0, 0, 0), q);
  // Hits arrive in the order the two trees were walked, which is only roughly near to far. The
  // sort is not stable, so hits at equal distances come in no fixed order.
  std::sort(out.begin(), out.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return static_cast<int>(out.size());
}

// A convex shape swept through the broadphase: sphere casts and the controller's capsule.
struct SweepQuery {
  // Borrowed, not owned: the callers keep the shape on their stack, and it has to outlive the
  // walk.
  const btConvexShape* shape = nullptr;
  btVector3 from, dir, invDir;
  btScalar length = 0;
  btScalar best = 0;  // fraction of length
  // Boxes are grown by this much on each side, so the sweep of the whole shape can be tested as a
  // thin ray of its centre.
  btVector3 extent;   // half size of the swept shape's bounds
  // Sphere casts: the usual filters, and nothing the sphere starts in.
  uint32_t layerMask = Layer::AllLayers;
  bool triggers = false;
  const GameObject* skip = nullptr;
  bool skipStartOverlaps = false;
  // Used only by StartsInside, while castRadius feeds the exact sweeps. A sphere cast sets both to
  // the same radius.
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
  // The walk compares distances, so the fraction is converted here. With best = 0.25 and length =
  // 8 the limit is 2.
  btScalar limit() const { return best * length; }

  void Visit(const btBroadphaseProxy* proxy) {
    const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Zero turns this filter off, as sphere casts leave it. Otherwise the controller's own objects
    // are dropped here before any shape is tested.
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
    // Half the straight part of the swept capsule, along world up. It is zero for a sphere, so the
    // sphere case below needs no branch of its own.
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
          // The contact was found on the stretched box, so it may lie above or below the real one.
          // Clamping in the box's own space brings it back: with half height 1 and lift 0.5, a
          // local y of 1.4 becomes 1.
          if (got) {
            const btVector3 local = pose.invXform(p);
            p = pose(btVector3(std::clamp(local.x(), -r.half.x(), r.half.x()),
                               std::clamp(local.y(), -r.half.y(), r.half.y()),
                               std::clamp(local.z(), -r.half.z(), r.half.z())));
          }
        } else {
          // Stretching along the box's own Y equals stretching along world up only while the box
          // stands upright. A tilted or upside-down box goes to Bullet.
          return false;
        }
        break;
      case QueryKind::Sphere:
        // The roles are swapped here: sweeping an upright capsule at a sphere equals sweeping a
        // sphere at an upright capsule around the target's centre. The point found lies on that
        // imagined capsule, so it is computed again on the real sphere from the normal.
        got = shapetest::SweepSphereCapsule(from, dir, castRadius, pose.getOrigin() - lift,
                                            pose.getOrigin() + lift, r.radius, maxT, t, n, p);
        if (got) p = pose.getOrigin() + n * r.radius;
        break;
      case QueryKind::Capsule: {
        // Two capsules are left to Bullet. Only a swept sphere reduces to a sphere against a
        // single segment.
        if (castCylinder > 0) return false;
        const btVector3 axis = pose.getBasis().getColumn(1) * (r.cylinder * 0.5f);
        got = shapetest::SweepSphereCapsule(from, dir, castRadius, pose.getOrigin() - axis,
                                            pose.getOrigin() + axis, r.radius, maxT, t, n, p);
        break;
      }
      case QueryKind::General: return false;
    }
    // Takes hits that face the motion, by the same threshold as ClosestSweep. t is a distance here
    // and is divided by length, because best is a fraction.
    if (got && n.dot(dir) < -1e-4f && t / length <= best) {
      best = t / length;
      hit = &r;
      hitNormal = n;
      hitPoint = p;
    }
    // True means the question is settled, even when nothing was hit or the hit was rejected. Test
    // then does not ask Bullet about this shape.
    return true;
  }

  bool StartsInside(const ColliderRecord& r, const btTransform& pose) const {
    switch (r.kind) {
      // The sphere touches at the start when the centres are no farther apart than both radii
      // together. With radii 1 and 0.5, a distance of 1.5 already counts.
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
    // Controller sweeps take every built solid and ignore layerMask and skip. Sphere casts go
    // through the same filter as rays.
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
    // Seeded with the nearest hit so far, so Bullet can pass over anything farther. Unlike the ray
    // test, the sweep below runs over the full length, so its fractions compare directly with
    // best.
    cb.m_closestHitFraction = best;
    const btTransform a(btQuaternion::getIdentity(), from);
    const btTransform b(btQuaternion::getIdentity(), from + dir * length);
    btCollisionObject* co = r.object ? r.object.get() : r.body->body.get();
    btCollisionWorld::objectQuerySingle(shape, a, b, co, r.shape.get(), pose, cb, 0);
    if (!cb.any) return;
    // For a general shape, a hit at the very start stands for an overlap, and a sphere cast
    // ignores it. Controller sweeps keep such hits, since they must be stopped by what they
    // already touch.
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
  // Keeps the length above zero, because the exact tests divide by it to get a fraction.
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
  // Passes the sphere's extent so that the tree's boxes are grown by as much as Visit grows each
  // proxy's box.
  Walk(*dbvt_, q.from, q.dir, q.extent, q);
  if (!q.hit) return false;
  hit.collider = q.hit->collider;
  hit.gameObject = &q.hit->collider->gameObject();
  hit.rigidbody = q.hit->body ? q.hit->body->rb : nullptr;
  // The fraction is of the clipped length, not of maxDistance. The result is how far the sphere's
  // centre travels before it touches.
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
  // A move this short reports no hit, and the check keeps the division by length below from
  // running on zero.
  if (length < 1e-6f) return false;
  const ColliderRecord* me = ProxyOf(self);
  btCapsuleShape capsule(radius, std::max(cylinder, 0.0f));
  btSphereShape sphere(radius);
  // With almost no straight part the capsule is swept as a sphere. Both shapes live until the
  // function ends, so the pointer stays valid whichever is chosen.
  const btConvexShape* shape =
      cylinder > 1e-5f ? static_cast<const btConvexShape*>(&capsule) : &sphere;
  SweepQuery q;
  q.Init(shape, from, delta / length, length);
  q.ignoreOwner = me ? me->owner : -1;
  q.solidsOnly = true;
  q.castRadius = radius;
  // Uses the same threshold as the choice of shape, so the exact tests and Bullet's sweep work on
  // the same form.
  q.castCylinder = cylinder > 1e-5f ? cylinder : 0;
  Walk(*dbvt_, q.from, q.dir, q.extent, q);
  if (!q.hit) return false;
  hit.collider = q.hit->collider;
  // The distance is along the move from `from` to `to`, so it is at most the length of that move.
  // Without a hit, `hit` is left untouched.
  hit.distance = q.best * length;
  hit.point = Dh(q.hitPoint);
  hit.normal = Dh(q.hitNormal);
  return true;
}

}  // namespace dh
