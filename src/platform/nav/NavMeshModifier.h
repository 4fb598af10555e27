// Overrides how an object and the objects below it take part in the navmesh build (the
// nearest modifier up the hierarchy decides).
//
// Without one: the solid colliders of static objects are walkable where flat enough; other
// objects (doors, pickups), triggers and moving bodies are left out.
#pragma once

#include "core/Component.h"

namespace dh {

enum class NavModifierMode {
  Auto = 0,      // as if there were no modifier: static objects count, others do not
  Walkable = 1,  // counts even when not static; walkable where flat enough
  Obstacle = 2,  // counts even when not static; blocks, and its top is never walkable
  Ignore = 3,    // left out
};

class NavMeshModifier : public Component {
  DH_COMPONENT(NavMeshModifier, Component)
 public:
  NavModifierMode mode = NavModifierMode::Auto;
};

}  // namespace dh
