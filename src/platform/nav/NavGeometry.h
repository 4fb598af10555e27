// The input of a navmesh build: a soup of world-space triangles, each tagged as a surface
// (walkable wherever it is flat enough) or an obstacle (blocks agents, never walked on).
//
// Winding does not matter: the scene's colliders do not agree on one, so a triangle counts as
// flat when its plane is within the slope limit of horizontal, whichever way it faces.
#pragma once

#include <cstdint>
#include <vector>

#include "math/Quat.h"
#include "math/Vec.h"

namespace dh {

enum class NavArea : uint8_t {
  Surface,   // walkable where its slope allows (floors, stairs, ramps, table tops)
  Obstacle,  // blocks and is never walkable, not even its top
};

class NavGeometry {
 public:
  // Appends triangles given as 3 vertices each; a trailing partial triangle is dropped.
  void AddTriangles(const std::vector<Vec3>& soup, NavArea area);
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, NavArea area);
  // A box of full size `size` (metres) centred at `center`, turned by `rotation`: 12 triangles.
  void AddBox(Vec3 center, Vec3 size, NavArea area, Quat rotation = Quat::identity());
  // A flat rectangle at height y from (x0, z0) to (x1, z1), split into cells of about `step`
  // metres (a tessellated floor, as a mesh collider gives).
  void AddFloorGrid(float x0, float z0, float x1, float z1, float y, float step, NavArea area);
  void Clear();

  int triangleCount() const { return static_cast<int>(areas_.size()); }
  // 3 vertices per triangle, x y z each.
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<NavArea>& areas() const { return areas_; }
  bool empty() const { return areas_.empty(); }

 private:
  std::vector<Vec3> vertices_;
  std::vector<NavArea> areas_;
};

}  // namespace dh
