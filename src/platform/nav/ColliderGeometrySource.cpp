/*
 * Feeds the navmesh build with world-space triangles from an object's enabled, non-trigger
 * colliders, and tells which objects move by themselves.
 */
#include "nav/ColliderGeometrySource.h"

#include "core/GameObject.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace dh {

bool ColliderGeometrySource::IsMovingBody(const GameObject& obj) const {
  return obj.GetComponent<Rigidbody>() != nullptr || obj.GetComponent<CharacterController>() != nullptr;
}

void ColliderGeometrySource::AppendSolidTriangles(const GameObject& obj, std::vector<Vec3>& out) const {
  for (const auto& c : obj.components()) {
    const auto* collider = dynamic_cast<const Collider*>(c.get());
    if (!collider || !collider->enabled() || collider->isTrigger()) continue;
    // A character controller passes the Collider cast too, so it needs its own test to stay out.
    if (dynamic_cast<const CharacterController*>(collider)) continue;
    collider->GetWorldTriangles(out);
  }
}

}  // namespace dh
