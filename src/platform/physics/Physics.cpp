/*
 * Passes casts on to the PhysicsWorld looked up in the given World on each call, and reports no
 * hit when there is none. Beside the casts it forwards contact tag declarations to the shared
 * ContactInterest table, answers the navmesh build's questions about an object, and registers the
 * component classes.
 */
#include "physics/Physics.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterController.h"
#include "physics/ContactInterest.h"
#include "physics/MeshCollider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace dh {

namespace Physics {

void ActsOnContactsWith(const TypeInfo& type, std::initializer_list<std::string_view> tags) {
  ContactInterest::Get().Declare(type, tags);
}

bool Raycast(World& world, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
             uint32_t layerMask, QueryTriggers triggers, const GameObject* skip) {
  PhysicsWorld* p = world.Get<PhysicsWorld>();
  // Without a physics world the && stops here, so `hit` keeps whatever the caller had in it.
  return p && p->Raycast(origin, direction, hit, maxDistance, layerMask, triggers, skip);
}

bool Raycast(World& world, const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
             QueryTriggers triggers, const GameObject* skip) {
  return Raycast(world, ray.origin, ray.direction, hit, maxDistance, layerMask, triggers, skip);
}

int RaycastAll(World& world, Vec3 origin, Vec3 direction, std::vector<RaycastHit>& out,
               float maxDistance, uint32_t layerMask, QueryTriggers triggers,
               const GameObject* skip) {
  PhysicsWorld* p = world.Get<PhysicsWorld>();
  if (!p) {
    // Emptied here too, so a caller reusing its vector does not read hits from an earlier cast.
    out.clear();
    return 0;
  }
  return p->RaycastAll(origin, direction, out, maxDistance, layerMask, triggers, skip);
}

bool SphereCast(World& world, Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                float maxDistance, uint32_t layerMask, QueryTriggers triggers,
                const GameObject* skip) {
  PhysicsWorld* p = world.Get<PhysicsWorld>();
  return p && p->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers, skip);
}

bool IsOnMovingBody(const GameObject& obj) {
  return obj.GetComponentInParent<Rigidbody>() != nullptr;
}

void AppendSolidTriangles(const GameObject& obj, std::vector<Vec3>& out) {
  // Looks at this object's own components only; the caller has to visit children itself.
  for (const auto& c : obj.components()) {
    auto* col = dynamic_cast<const Collider*>(c.get());
    // A CharacterController is also a solid Collider, so without its own test a walking
    // character's capsule would end up in the level geometry.
    if (!col || col->isTrigger() || !col->enabled() ||
        dynamic_cast<const CharacterController*>(col))
      continue;
    // Adds to what `out` already holds, so one vector can gather many objects.
    col->GetWorldTriangles(out);
  }
}

}  // namespace Physics

void RegisterPhysicsComponents() {
  // Each StaticType call registers its class; a new physics component needs a line here as well.
  Collider::StaticType();
  BoxCollider::StaticType();
  SphereCollider::StaticType();
  CapsuleCollider::StaticType();
  MeshCollider::StaticType();
  CharacterController::StaticType();
  Rigidbody::StaticType();
}

}  // namespace dh
