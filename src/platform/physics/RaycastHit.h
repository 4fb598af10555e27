// What a ray or sphere cast reports about a collider it meets.
#pragma once

#include "math/Vec.h"

namespace dh {

class Collider;
class GameObject;
class Rigidbody;

// Whether casts see trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's object
  Rigidbody* rigidbody = nullptr;    // the body the collider moves with, or null
  Vec3 point;                        // world contact point
  Vec3 normal;                       // surface normal at the point, unit length, facing the caster
  float distance = 0;  // metres from the origin (sphere casts: how far the centre went)
};

}  // namespace dh
