// Internal to physics: the Bullet simulation behind PhysicsWorld, its colliders and bodies.
// Only physics .cpp files include this; Bullet's own headers stay inside BulletWorld's .cpp
// files and BulletRecords.h, which only they include.
//
// Every enabled collider has a record (a slot) here and every enabled Rigidbody one more,
// built into Bullet at once; setters that change a shape rebuild it. Solid colliders of a
// body are the children of its compound shape; every other collider (static geometry,
// triggers, a character controller's capsule) is a collision object of its own. Sync carries
// the moves of watched transforms into Bullet, skipping the moves Bullet itself made.
//
// Static colliders' objects are in the broadphase but not in the dynamics world's list of
// objects, which Bullet walks every step.
//
// Filtering uses our own groups (static, static trigger, moving, moving trigger): static
// pairs never meet, everything else does, so kinematic bodies touch static doors and
// markers; colliders of one body or controller (its object and those below) never meet each
// other. Contacts are read from the dispatcher's manifolds after each step (trigger pairs
// count while they overlap, solid pairs within the contact offset). Pairs that only need to
// know whether they touch (triggers, kinematic against kinematic or static) of simple shapes
// skip Bullet's narrowphase: exact distance tests feed the contact tracker directly. Pairs
// where no component on either side may act (ContactInterest) and nothing dynamic is pushed
// are not tested at all.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Ref.h"
#include "math/Quat.h"
#include "math/Vec.h"
#include "physics/ContactTracker.h"
#include "physics/RaycastHit.h"
#include "physics/Rigidbody.h"

class btBroadphaseInterface;
struct btBroadphasePair;
struct btDispatcherInfo;
class btCollisionDispatcher;
class btCollisionObject;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace dh {

class CharacterController;
class Collider;
class GameObject;
class Transform;
class World;
struct BodyRecord;
struct ColliderRecord;
struct MeshCache;
struct RayQuery;
struct SweepQuery;

// What a controller's sweep ran into.
struct SweepHit {
  Collider* collider = nullptr;
  float distance = 0;  // metres along the sweep
  Vec3 point;
  Vec3 normal;  // unit, facing the swept shape
};

// A solid the controller's capsule overlaps: move by normal x depth to leave it.
struct Penetration {
  Collider* collider = nullptr;
  Vec3 normal;
  float depth = 0;
};

class BulletWorld {
 public:
  explicit BulletWorld(World& world);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  // ---- records, from the components' hooks ----
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  // Its shape, centre or trigger flag changed.
  void ColliderChanged(Collider& c);
  // Delivers at once the queued events that name it (it will not exist at the next step).
  void ColliderDestroyed(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  // Mass, drag, gravity or constraints changed.
  void BodyChanged(Rigidbody& rb);
  // isKinematic changed: the body is taken out and put back with its new filter group.
  void BodyKinematicChanged(Rigidbody& rb);

  // ---- the frame ----
  // Carries moved transforms into Bullet. Cheap when nothing moved.
  void Sync();
  // One fixed step of `dt` seconds; its events are queued for DispatchEvents.
  void Step(float dt);
  // Delivers queued events. Callbacks may do anything; events they cause are delivered in
  // the same call. Nested calls return at once.
  void DispatchEvents();
  // While quiet (a scene being unloaded) removals report nothing and queued events are dropped.
  void SetQuiet(bool quiet);

  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 g);

  // ---- casts (see PhysicsWorld) ----
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, bool triggers,
               const GameObject* skip, RaycastHit& hit);
  int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, bool triggers,
                 const GameObject* skip, std::vector<RaycastHit>& out);
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, uint32_t layerMask,
                  bool triggers, const GameObject* skip, RaycastHit& hit);

  // ---- for the character controller: upright capsules against solid colliders of any
  // layer, ignoring the controller and everything below its object ----
  // Hits whose surface faces along the motion (being left) are not reported.
  bool SweepCapsule(const CharacterController& self, float radius, float cylinder, Vec3 from,
                    Vec3 to, SweepHit& hit);
  int CapsulePenetrations(const CharacterController& self, float radius, float cylinder,
                          Vec3 centre, Penetration* out, int max);
  // The controller moved or changed size: its simulated capsule follows.
  void ControllerMoved(CharacterController& cc);

  // ---- for Rigidbody ----
  Vec3 Velocity(const Rigidbody& rb) const;
  void SetVelocity(Rigidbody& rb, Vec3 v);
  Vec3 AngularVelocity(const Rigidbody& rb) const;
  void SetAngularVelocity(Rigidbody& rb, Vec3 w);
  Vec3 CenterOfMass(const Rigidbody& rb) const;
  void AddForce(Rigidbody& rb, Vec3 force, ForceMode mode);
  void AddForceAtPosition(Rigidbody& rb, Vec3 force, Vec3 position, ForceMode mode);
  void AddTorque(Rigidbody& rb, Vec3 torque, ForceMode mode);
  bool IsSleeping(const Rigidbody& rb) const;
  void WakeUp(Rigidbody& rb);

  // Counts, for tests and benchmarks.
  int colliderCount() const { return static_cast<int>(proxies_.size() - freeProxies_.size()); }
  int contactPairCount() const { return static_cast<int>(tracker_.pairCount()); }
  // Pairs the broadphase keeps (their boxes overlap) and the near phase tests every step.
  int broadphasePairCount() const;
  // Bullet's contact manifolds (one per overlapping pair of shapes it tests), for benchmarks.
  int manifoldCount() const;
  // Rigid bodies in the simulation, and how many of them are awake (for benchmarks).
  int bodyCount(bool awakeOnly) const;
  // Objects in the list Bullet walks every step: bodies and moving colliders' own objects,
  // never static colliders (for tests).
  int simulatedObjectCount() const;

 private:
  friend struct RayQuery;
  friend struct SweepQuery;
  friend struct NearPhase;
  struct Event {
    ContactTracker::Change change;
    ObjectId a, b;  // colliders
    Vec3 point, normal, relativeVelocity;
  };

  ColliderRecord* ProxyOf(const Collider& c) const;
  BodyRecord* BodyOf(const Rigidbody& rb) const;
  BodyRecord* FindBodyFor(const Collider& c) const;
  int FindOwnerFor(const Collider& c) const;
  void Build(ColliderRecord& r);
  // A collider's own collision object into Bullet and out again; static ones skip the
  // dynamics world's object list.
  void AddObject(btCollisionObject& o, bool moving, int group, int mask);
  void RemoveObject(btCollisionObject& o);
  void Unbuild(ColliderRecord& r);
  void Rebuild(ColliderRecord& r);
  void RebuildSubtree(Transform& root);
  void RebuildCompound(BodyRecord& b);
  void ApplyBodyProps(BodyRecord& b);
  void AddToWorld(BodyRecord& b);
  void WriteBack();
  void CollectContacts();
  // A pair that needs no contact response (a trigger in it, or nothing dynamic) between
  // spheres, capsules and boxes: tested here and touched in the tracker, with no Bullet
  // manifold. False for pairs Bullet must collide itself.
  bool SensePair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher);
  void QueueChanges();
  void DispatchFrom(size_t first);
  void Deliver(const Event& e);
  void SyncTransform(Transform& t);
  void SyncProxy(ColliderRecord& r);
  void SyncBody(BodyRecord& b);
  void WakeBodiesNear(const btCollisionObject& moved);
  Vec3 VelocityOf(const ColliderRecord& r) const;
  float ClipToWorld(Vec3 origin, Vec3 dir, float maxDistance) const;

  World* world_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  btDbvtBroadphase* dbvt_ = nullptr;  // the same, for walking its trees
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<MeshCache> meshes_;

  std::vector<std::unique_ptr<ColliderRecord>> proxies_;  // by slot
  std::vector<uint32_t> freeProxies_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;  // by slot
  std::vector<uint32_t> freeBodies_;
  // Records of removed colliders and bodies, for the next ones added: an object switched off
  // and on (the catch camera, a controller) costs no allocation of ours.
  std::vector<std::unique_ptr<ColliderRecord>> spareProxies_;
  std::vector<std::unique_ptr<BodyRecord>> spareBodies_;
  std::vector<ColliderRecord*> members_;  // RemoveBody's list of the colliders it lets go
  int nextOwner_ = 1;

  ContactTracker tracker_;
  std::vector<ContactTracker::Event> changes_;
  std::vector<Event> events_;
  bool dispatching_ = false;
  bool syncing_ = false;
  bool quiet_ = false;

  std::vector<Transform*> moved_;
  Vec3 gravity_{0, -9.81f, 0};
  float fixedDt_ = 0.02f;
  uint32_t stepCount_ = 0;
};

}  // namespace dh
