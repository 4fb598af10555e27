/*
 * Gathers world-space triangles in two parallel arrays, so that triangle i owns vertices 3i to
 * 3i+2 and area i. Boxes and floor grids are broken down into AddTriangle calls, while a soup is
 * appended in bulk; both ways must extend the two arrays together.
 */
#include "nav/NavGeometry.h"

#include <algorithm>
#include <cmath>

namespace dh {

void NavGeometry::AddTriangles(const std::vector<Vec3>& soup, NavArea area) {
  // Integer division: 8 vertices give n = 2, so 6 are copied and 2 areas added.
  const size_t n = soup.size() / 3;
  vertices_.insert(vertices_.end(), soup.begin(), soup.begin() + static_cast<std::ptrdiff_t>(n * 3));
  areas_.insert(areas_.end(), n, area);
}

void NavGeometry::AddTriangle(Vec3 a, Vec3 b, Vec3 c, NavArea area) {
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  areas_.push_back(area);
}

void NavGeometry::AddBox(Vec3 center, Vec3 size, NavArea area, Quat rotation) {
  const Vec3 h = size * 0.5f;
  Vec3 c[8];
  for (int i = 0; i < 8; ++i) {
    // Corner 5 (binary 101) is (+h.x, -h.y, +h.z) before the turn.
    Vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    c[i] = center + rotation * local;
  }
  // Two triangles per face, corners indexed by the bits (x, y, z) above.
  static const int kFaces[6][4] = {
      {0, 1, 3, 2},  // -z
      {4, 6, 7, 5},  // +z
      {0, 2, 6, 4},  // -x
      {1, 5, 7, 3},  // +x
      {0, 4, 5, 1},  // -y
      {2, 3, 7, 6},  // +y
  };
  for (const auto& f : kFaces) {
    AddTriangle(c[f[0]], c[f[1]], c[f[2]], area);
    AddTriangle(c[f[0]], c[f[2]], c[f[3]], area);
  }
}

void NavGeometry::AddFloorGrid(float x0, float z0, float x1, float z1, float y, float step, NavArea area) {
  const float w = x1 - x0, d = z1 - z0;
  // The negated tests also turn away NaN.
  if (!(w > 0) || !(d > 0) || !(step > 0)) return;
  // Rounded up, so w = 10 with step 3 gives 4 cells of 2.5.
  const int nx = std::max(1, std::min(1000, static_cast<int>(std::ceil(w / step))));
  const int nz = std::max(1, std::min(1000, static_cast<int>(std::ceil(d / step))));
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < nz; ++j) {
      // Edges come from the index, not a running sum, so neighbouring cells meet exactly.
      const float ax = x0 + w * i / nx, bx = x0 + w * (i + 1) / nx;
      const float az = z0 + d * j / nz, bz = z0 + d * (j + 1) / nz;
      AddTriangle({ax, y, az}, {ax, y, bz}, {bx, y, bz}, area);
      AddTriangle({ax, y, az}, {bx, y, bz}, {bx, y, az}, area);
    }
  }
}

void NavGeometry::Clear() {
  vertices_.clear();
  areas_.clear();
  carves_.clear();
}

}  // namespace dh
