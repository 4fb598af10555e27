// A contact between two solid colliders, as OnCollisionEnter reports it to one side.
#pragma once

#include "math/Vec.h"

namespace dh {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;      // the other side's collider
  GameObject* gameObject = nullptr;  // the other side's object
  Rigidbody* rigidbody = nullptr;    // the other side's body, or null when it is static
  Vec3 point;                        // world contact point
  Vec3 normal;                       // unit, pointing from the other side toward the receiver
  Vec3 relativeVelocity;  // other side's velocity minus the receiver's, m/s, before the step
};

}  // namespace dh
