// The navmesh geometry source of the game: the solid colliders of scene objects (boxes,
// spheres, capsules, primitive meshes), as the physics part shapes them. Triggers are left
// out, and so are rigid bodies and character controllers (moving bodies).
#pragma once

#include <vector>

#include "nav/NavGeometrySource.h"

namespace dh {

class ColliderGeometrySource : public NavGeometrySource {
 public:
  bool IsMovingBody(const GameObject& obj) const override;
  void AppendSolidTriangles(const GameObject& obj, std::vector<Vec3>& out) const override;
};

}  // namespace dh
