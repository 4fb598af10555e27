// Casts on a World's physics without looking the system up; all return nothing (false, 0)
// when the World has no PhysicsWorld installed. Arguments as in PhysicsWorld.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "physics/PhysicsWorld.h"

namespace dh {

class TypeInfo;

namespace Physics {
bool Raycast(World& world, Vec3 origin, Vec3 direction, RaycastHit& hit,
             float maxDistance = PhysicsWorld::kInfinity,
             uint32_t layerMask = Layer::DefaultRaycastLayers,
             QueryTriggers triggers = QueryTriggers::Ignore, const GameObject* skip = nullptr);
bool Raycast(World& world, const Ray& ray, RaycastHit& hit,
             float maxDistance = PhysicsWorld::kInfinity,
             uint32_t layerMask = Layer::DefaultRaycastLayers,
             QueryTriggers triggers = QueryTriggers::Ignore, const GameObject* skip = nullptr);
int RaycastAll(World& world, Vec3 origin, Vec3 direction, std::vector<RaycastHit>& out,
               float maxDistance = PhysicsWorld::kInfinity,
               uint32_t layerMask = Layer::DefaultRaycastLayers,
               QueryTriggers triggers = QueryTriggers::Ignore, const GameObject* skip = nullptr);
bool SphereCast(World& world, Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                float maxDistance = PhysicsWorld::kInfinity,
                uint32_t layerMask = Layer::DefaultRaycastLayers,
                QueryTriggers triggers = QueryTriggers::Ignore, const GameObject* skip = nullptr);

// Declares, from a class's DH_REFLECT block, the tags of the colliders its contact callbacks
// act on (see physics/ContactInterest.h): pairs where nothing on either side may act (and no
// dynamic body is pushed) are never tested or reported.
void ActsOnContactsWith(const TypeInfo& type, std::initializer_list<std::string_view> tags);

// For the navmesh build: whether the object moves with a rigid body (its own or an
// ancestor's), and the world triangles of its own enabled solid colliders.
bool IsOnMovingBody(const GameObject& obj);
void AppendSolidTriangles(const GameObject& obj, std::vector<Vec3>& out);
}  // namespace Physics

// Registers every physics component class (colliders, Rigidbody, CharacterController) so that
// scene data can name them. Safe to call more than once.
void RegisterPhysicsComponents();

}  // namespace dh
