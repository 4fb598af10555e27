// The physics of a World, on Bullet: the simulation of rigid bodies, the casts, the trigger
// and collision events and tap picking.
//
// Set-up: world.Install<PhysicsWorld>(std::make_unique<PhysicsWorld>(world)) before any
// collider is enabled, and RegisterPhysicsComponents() once (Physics.h).
//
// Per frame, driven by the World:
//   PointerPhase  every pointer going down casts a ray from the main camera through it
//                 (triggers ignored, the camera's culling mask minus IgnoreRaycast, as far as
//                 its far plane) and sends OnMouseDown to every component of the first
//                 collider's object, whether or not the pointer is also over UI; its release
//                 sends OnMouseUp to that same object wherever the pointer is then. Each
//                 pointer (touch id or mouse) is tracked on its own.
//   FixedStep     moves what scripts moved into the simulation, steps it by the fixed step,
//                 moves dynamic bodies' objects, then delivers trigger exits, trigger enters
//                 and collision enters, in that order.
// Events reach every component of both objects (and of the Rigidbody's object when the
// collider sits on a child of it), disabled components included, never components of
// objects being destroyed. They run outside the simulation, so callbacks may create,
// destroy, enable and disable anything. A collider that is disabled while inside a trigger
// reports its exit after the next fixed step; one that is destroyed, at once.
//
// Casts may be made at any time; they see every move made so far. Forbidden: keeping the
// Collider* of a hit across frames (hold a Ref), calling casts from other threads.
#pragma once

#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "core/EngineSystem.h"
#include "core/Layers.h"
#include "core/Ref.h"
#include "math/Vec.h"
#include "physics/RaycastHit.h"

namespace dh {

class BulletWorld;
class GameObject;
class World;

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The first collider along the ray within maxDistance (metres; infinite means as far as the
  // level goes). Colliders on layers outside layerMask, triggers (unless asked), colliders
  // containing the origin, and colliders of `skip` and its descendants are not seen. A zero
  // direction sees nothing.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               uint32_t layerMask = Layer::DefaultRaycastLayers,
               QueryTriggers triggers = QueryTriggers::Ignore, const GameObject* skip = nullptr);
  // Every collider along the ray, nearest first, into `out` (cleared first); returns the count.
  int RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& out,
                 float maxDistance = kInfinity, uint32_t layerMask = Layer::DefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Ignore, const GameObject* skip = nullptr);
  // A sphere of `radius` swept along the ray: the first collider it touches. Colliders the
  // sphere overlaps where it starts are not seen.
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                  float maxDistance = kInfinity, uint32_t layerMask = Layer::DefaultRaycastLayers,
                  QueryTriggers triggers = QueryTriggers::Ignore, const GameObject* skip = nullptr);

  Vec3 gravity() const;
  void SetGravity(Vec3 g);  // m/s², default (0, -9.81, 0)

  void PointerPhase(World& world) override;
  void FixedStep(World& world, float fixedDt) override;
  void OnSceneUnloading(World& world) override;
  void OnSceneLoaded(World& world) override;

  // The Bullet side, for the physics components.
  BulletWorld& bullet() { return *bullet_; }
  World& world() { return *world_; }
  // Colliders registered now (for tests and benchmarks).
  int colliderCount() const;

 private:
  void SendPointer(GameObject& go, bool down);

  World* world_;
  std::unique_ptr<BulletWorld> bullet_;
  // The object each pointer went down on: index 0 the mouse (id -1), then touch ids 0..9.
  std::array<Ref<GameObject>, 11> pressed_;
};

}  // namespace dh
