// Where the navmesh build gets its triangles from: the solid colliders of scene objects.
// The physics part's colliders are the source in the game; a test may plug in its own.
#pragma once

#include <vector>

#include "math/Vec.h"

namespace dh {

class GameObject;

class NavGeometrySource {
 public:
  virtual ~NavGeometrySource() = default;
  // A moving body (a rigid body, kinematic or not) never shapes the navmesh, nor do the
  // objects below it.
  virtual bool IsMovingBody(const GameObject& obj) const = 0;
  // Appends the world-space triangles (3 vertices each) of the object's own enabled, solid
  // (non-trigger) colliders; children are asked separately.
  virtual void AppendSolidTriangles(const GameObject& obj, std::vector<Vec3>& out) const = 0;
};

}  // namespace dh
