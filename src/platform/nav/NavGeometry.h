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

// A box that carves its own polygons out of the walkable surface below it (a door leaf), so
// that they can be shut and opened while the game runs. Full size, world space.
struct NavCarveBox {
  Vec3 center;
  Vec3 size;
  Quat rotation = Quat::identity();
  // Metres of floor carved all round the box beyond the box itself (agents halt that much
  // farther off a shut leaf).
  float margin = 0;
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
  // Carve boxes are not geometry: they only split the surface, in the order added.
  void AddCarve(const NavCarveBox& box) { carves_.push_back(box); }
  const std::vector<NavCarveBox>& carves() const { return carves_; }
  void Clear();

  int triangleCount() const { return static_cast<int>(areas_.size()); }
  // 3 vertices per triangle, x y z each.
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<NavArea>& areas() const { return areas_; }
  bool empty() const { return areas_.empty(); }

 private:
  std::vector<Vec3> vertices_;
  std::vector<NavArea> areas_;
  std::vector<NavCarveBox> carves_;
};

}  // namespace dh
