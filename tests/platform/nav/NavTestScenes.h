// Small fixture levels for the navigation tests, as triangle soups.
//
// TwoRooms: a 12 x 8 m floor (top at y = 0) inside outer walls, split at x = 0 by a wall
// 0.2 m thick with a 1.2 m doorway at z 1.5..2.7. Room A is x < 0, room B is x > 0.
// With the island: a 4 x 4 m floor at x 10..14, z -2..2, not joined to the house.
#pragma once

#include <algorithm>
#include <cmath>

#include "math/Vec.h"
#include "nav/NavGeometry.h"

namespace dh::navtest {

constexpr float kDoorZ0 = 1.5f, kDoorZ1 = 2.7f;
constexpr float kWallHalf = 0.1f;  // half thickness of the dividing wall
constexpr float kWallHeight = 3.0f;

inline void AddWallZ(NavGeometry& g, float x, float z0, float z1) {
  g.AddBox({x, kWallHeight * 0.5f, (z0 + z1) * 0.5f}, {2 * kWallHalf, kWallHeight, z1 - z0}, NavArea::Surface);
}

inline NavGeometry TwoRooms(bool withIsland = false) {
  NavGeometry g;
  g.AddBox({0, -0.1f, 0}, {12.4f, 0.2f, 8.4f}, NavArea::Surface);  // floor slab
  AddWallZ(g, -6.1f, -4.2f, 4.2f);
  AddWallZ(g, 6.1f, -4.2f, 4.2f);
  g.AddBox({0, kWallHeight * 0.5f, -4.1f}, {12.4f, kWallHeight, 0.2f}, NavArea::Surface);
  g.AddBox({0, kWallHeight * 0.5f, 4.1f}, {12.4f, kWallHeight, 0.2f}, NavArea::Surface);
  AddWallZ(g, 0, -4.0f, kDoorZ0);  // the dividing wall, doorway between its two parts
  AddWallZ(g, 0, kDoorZ1, 4.0f);
  if (withIsland) g.AddBox({12, -0.1f, 0}, {4, 0.2f, 4}, NavArea::Surface);
  return g;
}

// Distance in the ground plane from p to the dividing wall (both of its parts).
inline float DistanceToDividingWall(Vec3 p) {
  auto rect = [&](float z0, float z1) {
    const float dx = std::max(std::fabs(p.x) - kWallHalf, 0.0f);
    const float dz = std::max({z0 - p.z, p.z - z1, 0.0f});
    return std::sqrt(dx * dx + dz * dz);
  };
  return std::min(rect(-4.0f, kDoorZ0), rect(kDoorZ1, 4.0f));
}

}  // namespace dh::navtest
