/*
 * Puts the World's frame phases and the public casts in front of a BulletWorld, which it owns and
 * which does the simulating. Casts and fixed steps run inside probe scopes of the World's frame
 * probe. Pointer picking goes through the same Raycast as outside callers and remembers per
 * pointer what was pressed, so that the release can be sent to the same object.
 */
#include "physics/PhysicsWorld.h"

#include "core/GameObject.h"
#include "core/Input.h"
#include "core/World.h"
#include "physics/BulletWorld.h"
#include "render/Camera.h"

namespace dh {

PhysicsWorld::PhysicsWorld(World& world)
    : world_(&world), bullet_(std::make_unique<BulletWorld>(world)) {}

// Defined here, where BulletWorld is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers, const GameObject* skip) {
  FrameProbeScope probe(world_->frameProbe(), FramePhase::Cast);
  return bullet_->Raycast(origin, direction, maxDistance, layerMask,
                          triggers == QueryTriggers::Collide, skip, hit);
}

int PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& out,
                             float maxDistance, uint32_t layerMask, QueryTriggers triggers,
                             const GameObject* skip) {
  FrameProbeScope probe(world_->frameProbe(), FramePhase::Cast);
  return bullet_->RaycastAll(origin, direction, maxDistance, layerMask,
                             triggers == QueryTriggers::Collide, skip, out);
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, QueryTriggers triggers,
                              const GameObject* skip) {
  FrameProbeScope probe(world_->frameProbe(), FramePhase::Cast);
  return bullet_->SphereCast(origin, radius, direction, maxDistance, layerMask,
                             triggers == QueryTriggers::Collide, skip, hit);
}

Vec3 PhysicsWorld::gravity() const { return bullet_->gravity(); }

void PhysicsWorld::SetGravity(Vec3 g) {
  // A NaN or infinite vector is dropped and the earlier gravity stays.
  if (IsFinite(g)) bullet_->SetGravity(g);
}

int PhysicsWorld::colliderCount() const { return bullet_->colliderCount(); }

void PhysicsWorld::PointerPhase(World& world) {
  for (const PointerEvent& e : world.input().pointerEvents()) {
    const size_t slot = static_cast<size_t>(e.pointerId + 1);
    // Slots are the id plus one: the mouse (-1) takes 0 and touch 9 takes 10, the last. Touch 10
    // would need slot 11 and is ignored.
    if (e.pointerId < -1 || slot >= pressed_.size()) continue;
    if (e.down) {
      // Cleared before the cast, so a press that meets nothing leaves no earlier object to receive
      // the release.
      pressed_[slot] = nullptr;
      Camera* cam = Camera::main(world);
      if (!cam) continue;
      const Ray ray = cam->ScreenPointToRay(e.position);
      RaycastHit hit;
      if (!Raycast(ray.origin, ray.direction, hit, cam->farClipPlane,
                   cam->cullingMask & Layer::DefaultRaycastLayers, QueryTriggers::Ignore))
        continue;
      pressed_[slot] = hit.gameObject;
      SendPointer(*hit.gameObject, true);
    } else {
      GameObject* go = pressed_[slot].get();
      pressed_[slot] = nullptr;
      // Released wherever the pointer is now: the object it went down on hears of it.
      if (go && go->activeInHierarchy()) SendPointer(*go, false);
    }
  }
}

void PhysicsWorld::SendPointer(GameObject& go, bool down) {
  if (go.destroying()) return;
  // Index loop over the components present now: a callback may add more.
  const size_t n = go.components().size();
  // The size is read again on each turn because a callback may also remove components, which would
  // leave `n` past the end.
  for (size_t i = 0; i < n && i < go.components().size(); ++i) {
    Component& c = *go.components()[i];
    if (down)
      c.OnMouseDown();
    else
      c.OnMouseUp();
  }
}

void PhysicsWorld::FixedStep(World&, float fixedDt) {
  FrameProbe* probe = world_->frameProbe();
  {
    FrameProbeScope scope(probe, FramePhase::PhysicsSimulate);
    // The step has ended before events go out, so callbacks do not run in the middle of the
    // simulation. The inner braces also close the simulate scope before the events scope opens.
    bullet_->Step(fixedDt);
  }
  FrameProbeScope scope(probe, FramePhase::PhysicsEvents);
  bullet_->DispatchEvents();
}

// Quiet lasts from here until OnSceneLoaded turns it off again.
void PhysicsWorld::OnSceneUnloading(World&) { bullet_->SetQuiet(true); }

void PhysicsWorld::OnSceneLoaded(World&) { bullet_->SetQuiet(false); }

}  // namespace dh
