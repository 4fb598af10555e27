// A collider that a CharacterController ran into during Move, as OnControllerColliderHit
// reports it to the controller's object (once per collider and Move).
#pragma once

#include "math/Vec.h"

namespace dh {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;

struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;      // what was hit
  GameObject* gameObject = nullptr;  // its object
  Rigidbody* rigidbody = nullptr;    // its body, or null
  Vec3 point;                        // world contact point
  Vec3 normal;                       // unit surface normal at the point, facing the controller
  Vec3 moveDirection;                // unit direction of the Move that hit it
  float moveLength = 0;              // metres travelled in that Move before the hit
};

}  // namespace dh
