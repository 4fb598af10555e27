// The house of the navigation benchmarks and of the tests that need a mesh of a real size:
// two storeys of 3 x 2 rooms (20 x 14 m) joined by doorways, a 35-degree staircase, furniture,
// and floors tessellated the way mesh colliders come (about 5500 triangles, 140 polygons).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "math/Quat.h"
#include "math/Vec.h"
#include "nav/NavGeometry.h"

namespace dh::navtest::house {

constexpr float kW = 20, kD = 14;        // house footprint, metres (x 0..20, z 0..14)
constexpr float kStorey = 3.0f;          // floor to floor
constexpr float kWallT = 0.2f, kWallH = 2.8f;
constexpr float kDoor = 1.2f;
constexpr float kStairX0 = 7.86f, kStairX1 = 12.14f;  // a 4.28 m run rises 3 m: 35 degrees
constexpr float kStairZ0 = 0.3f, kStairZ1 = 2.3f;

// A wall along x from x0 to x1 at z, with doorways (centres) cut out.
inline void WallX(NavGeometry& g, float y, float x0, float x1, float z, std::vector<float> doors) {
  float from = x0;
  doors.push_back(x1 + kDoor);  // sentinel
  for (float d : doors) {
    const float to = std::min(d - kDoor * 0.5f, x1);
    if (to > from) g.AddBox({(from + to) * 0.5f, y + kWallH * 0.5f, z}, {to - from, kWallH, kWallT}, NavArea::Surface);
    from = d + kDoor * 0.5f;
  }
}
inline void WallZ(NavGeometry& g, float y, float z0, float z1, float x, std::vector<float> doors) {
  float from = z0;
  doors.push_back(z1 + kDoor);
  for (float d : doors) {
    const float to = std::min(d - kDoor * 0.5f, z1);
    if (to > from) g.AddBox({x, y + kWallH * 0.5f, (from + to) * 0.5f}, {kWallT, kWallH, to - from}, NavArea::Surface);
    from = d + kDoor * 0.5f;
  }
}

// Two storeys of 3 x 2 rooms joined by doorways, a staircase between them, furniture, and
// floors tessellated the way mesh colliders come: about 4000 triangles.
inline NavGeometry House() {
  NavGeometry g;
  for (int storey = 0; storey < 2; ++storey) {
    const float y = storey * kStorey;
    if (storey == 0) {
      g.AddFloorGrid(0, 0, kW, kD, y, 0.5f, NavArea::Surface);
      g.AddBox({kW * 0.5f, y - 0.1f, kD * 0.5f}, {kW, 0.2f, kD}, NavArea::Surface);
    } else {
      // Around the stairwell, which is the flight's footprint.
      const float hx0 = kStairX0, hz1 = kStairZ1;
      const float rects[3][4] = {{0, 0, hx0, kD}, {hx0, hz1, kStairX1, kD}, {kStairX1, 0, kW, kD}};
      for (const auto& r : rects) {
        g.AddFloorGrid(r[0], r[1], r[2], r[3], y, 0.5f, NavArea::Surface);
        g.AddBox({(r[0] + r[2]) * 0.5f, y - 0.1f, (r[1] + r[3]) * 0.5f}, {r[2] - r[0], 0.2f, r[3] - r[1]},
                 NavArea::Surface);
      }
    }
    WallX(g, y, 0, kW, 0, {});
    WallX(g, y, 0, kW, kD, {});
    WallZ(g, y, 0, kD, 0, {});
    WallZ(g, y, 0, kD, kW, {});
    WallX(g, y, 0, kW, kD * 0.5f, {3.0f, 10.0f, 17.0f});
    WallZ(g, y, 0, kD * 0.5f, kW / 3, {3.5f});
    WallZ(g, y, kD * 0.5f, kD, kW / 3, {10.5f});
    WallZ(g, y, 0, kD * 0.5f, 2 * kW / 3, {3.5f});
    WallZ(g, y, kD * 0.5f, kD, 2 * kW / 3, {10.5f});
    // Furniture: tables and beds to walk round, low boxes to step over, shelves by walls.
    uint32_t seed = 7u + static_cast<uint32_t>(storey);
    auto rnd = [&seed](float lo, float hi) {
      seed = seed * 1664525u + 1013904223u;
      return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int room = 0; room < 6; ++room) {
      const float rx = (room % 3) * kW / 3, rz = (room / 3) * kD * 0.5f;
      for (int k = 0; k < 4; ++k) {
        const Vec3 size(rnd(0.5f, 1.8f), rnd(0.3f, 1.2f), rnd(0.5f, 1.4f));
        const float zFrom = room == 1 ? kStairZ1 + 1.5f : 1.5f;  // keep clear of the stairs
        const Vec3 at(rx + rnd(1.5f, kW / 3 - 1.5f), y + size.y * 0.5f, rz + rnd(zFrom, kD * 0.5f - 1.5f));
        g.AddBox(at, size, k == 0 ? NavArea::Obstacle : NavArea::Surface, Quat::Euler(0, rnd(0, 90), 0));
      }
    }
  }
  // A 35-degree flight in the middle front room, from the ground floor up to the stairwell.
  g.AddTriangle({kStairX0, 0, kStairZ0}, {kStairX0, 0, kStairZ1}, {kStairX1, kStorey, kStairZ1}, NavArea::Surface);
  g.AddTriangle({kStairX0, 0, kStairZ0}, {kStairX1, kStorey, kStairZ1}, {kStairX1, kStorey, kStairZ0}, NavArea::Surface);
  return g;
}


}  // namespace dh::navtest::house
