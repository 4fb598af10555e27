/*
 * Generates the vertices and triangles of the built-in primitives at a chosen level of detail.
 * Flat shapes are put together from quads; round ones are turned from a profile of heights, radii
 * and normals, with discs closing the cylinder. The helpers append to one mesh, and vertices must
 * go in before the triangles that index them, because AddTriangle reads their positions and
 * normals back to settle the winding.
 */
#include "render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

#include "math/Vec.h"

namespace dh {

namespace {

// Per detail level: slices around the Y axis, and rings pole to pole (sphere; the capsule
// gives each hemisphere half of them).
constexpr int kSlicesAt[kPrimitiveDetailLevels] = {24, 12, 8};
constexpr int kStacksAt[kPrimitiveDetailLevels] = {16, 8, 6};

// The returned index is 16 bits wide, so a mesh must stay within 65536 vertices; the largest built
// here, the full-detail capsule, has 18 rings x 25 = 450.
uint16_t AddVertex(PrimitiveMesh& m, Vec3 p, Vec3 n) {
  Vec3 u = n.normalized();
  m.vertices.push_back({{p.x, p.y, p.z}, {u.x, u.y, u.z}});
  return static_cast<uint16_t>(m.vertices.size() - 1);
}

// Adds a triangle, turned so that its winding agrees with its vertices' normals.
void AddTriangle(PrimitiveMesh& m, uint16_t a, uint16_t b, uint16_t c) {
  auto pos = [&](uint16_t i) {
    const float* p = m.vertices[i].position;
    return Vec3(p[0], p[1], p[2]);
  };
  auto nor = [&](uint16_t i) {
    const float* n = m.vertices[i].normal;
    return Vec3(n[0], n[1], n[2]);
  };
  Vec3 face = Vec3::Cross(pos(b) - pos(a), pos(c) - pos(a));
  if (face.sqrMagnitude() < 1e-12f) return;  // degenerate at a pole
  // Exchanging two corners reverses the facing, so callers may pass corners in either order.
  if (Vec3::Dot(face, nor(a) + nor(b) + nor(c)) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// u and v are half-extents, so the corners lie at center ± u ± v. Four new vertices per call let
// adjoining cube faces keep their own flat normals.
void AddQuad(PrimitiveMesh& m, Vec3 center, Vec3 u, Vec3 v, Vec3 normal) {
  uint16_t a = AddVertex(m, center - u - v, normal);
  uint16_t b = AddVertex(m, center + u - v, normal);
  uint16_t c = AddVertex(m, center + u + v, normal);
  uint16_t d = AddVertex(m, center - u + v, normal);
  AddTriangle(m, a, b, c);
  AddTriangle(m, a, c, d);
}

// Rings of vertices around Y: ring r at height y[r] with radius rad[r] and normals nrm[r]
// (given in the ring's x = 1 direction), stitched together.
void AddLathe(PrimitiveMesh& m, int slices, const std::vector<float>& y,
              const std::vector<float>& rad, const std::vector<Vec2>& nrm) {
  const uint16_t base = static_cast<uint16_t>(m.vertices.size());
  for (size_t r = 0; r < y.size(); ++r) {
    // The last vertex repeats the first one's position after a full turn, so 24 slices give 25
    // vertices per ring and the stitching needs no wrap-around.
    for (int s = 0; s <= slices; ++s) {
      float a = static_cast<float>(s) / slices * 2 * Mathf::PI;
      float cx = std::cos(a), cz = std::sin(a);
      AddVertex(m, {cx * rad[r], y[r], cz * rad[r]}, {cx * nrm[r].x, nrm[r].y, cz * nrm[r].x});
    }
  }
  const int row = slices + 1;
  for (size_t r = 0; r + 1 < y.size(); ++r)
    for (int s = 0; s < slices; ++s) {
      // With 25 vertices per row and base 0, r = 1 and s = 2 give i0 = 27 and i1 = 28, and on the
      // next ring j0 = 52 and j1 = 53.
      uint16_t i0 = static_cast<uint16_t>(base + r * row + s), i1 = static_cast<uint16_t>(i0 + 1);
      uint16_t j0 = static_cast<uint16_t>(i0 + row), j1 = static_cast<uint16_t>(j0 + 1);
      AddTriangle(m, i0, i1, j1);
      AddTriangle(m, i0, j1, j0);
    }
}

// Makes its own rim vertices even where a lathe ring has the same positions, because the cap's
// normals point along Y and the wall's point outward. The sign of ny also settles which way the
// triangles face.
void AddDisc(PrimitiveMesh& m, int slices, float y, float radius, float ny) {
  uint16_t center = AddVertex(m, {0, y, 0}, {0, ny, 0});
  uint16_t first = static_cast<uint16_t>(m.vertices.size());
  for (int s = 0; s <= slices; ++s) {
    float a = static_cast<float>(s) / slices * 2 * Mathf::PI;
    AddVertex(m, {std::cos(a) * radius, y, std::sin(a) * radius}, {0, ny, 0});
  }
  for (int s = 0; s < slices; ++s)
    AddTriangle(m, center, static_cast<uint16_t>(first + s), static_cast<uint16_t>(first + s + 1));
}

// Half a sphere of radius r centred at height cy; `up` picks the upper or lower half.
void AddHemisphere(float cy, float r, bool up, int stacks, std::vector<float>& y,
                   std::vector<float>& rad, std::vector<Vec2>& nrm) {
  // Both halves start at the equator and move to their pole: the lower one with cy = -0.5 and r =
  // 0.5 runs from y = -0.5 down to -1.
  for (int i = 0; i <= stacks; ++i) {
    float t = static_cast<float>(i) / stacks;  // 0 at the equator
    float phi = t * Mathf::PI * 0.5f * (up ? 1.0f : -1.0f);
    y.push_back(cy + std::sin(phi) * r);
    rad.push_back(std::cos(phi) * r);
    nrm.push_back({std::cos(phi), std::sin(phi)});
  }
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveType type, int detail) {
  PrimitiveMesh m;
  // Levels out of range go to the nearest valid one: -1 becomes 0 and 7 becomes 2.
  detail = std::clamp(detail, 0, kPrimitiveDetailLevels - 1);
  const int slices = kSlicesAt[detail], stacks = kStacksAt[detail];
  switch (type) {
    case PrimitiveType::Cube: {
      const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
      for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
          Vec3 n = axes[a] * sign;
          AddQuad(m, n * 0.5f, axes[(a + 1) % 3] * 0.5f, axes[(a + 2) % 3] * 0.5f, n);
        }
      break;
    }
    case PrimitiveType::Sphere: {
      std::vector<float> y, rad;
      std::vector<Vec2> nrm;
      for (int i = 0; i <= stacks; ++i) {
        float phi = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / stacks;
        y.push_back(std::sin(phi) * 0.5f);
        rad.push_back(std::cos(phi) * 0.5f);
        nrm.push_back({std::cos(phi), std::sin(phi)});
      }
      AddLathe(m, slices, y, rad, nrm);
      break;
    }
    case PrimitiveType::Capsule: {
      std::vector<float> y, rad;
      std::vector<Vec2> nrm;
      std::vector<float> upperY, upperR;
      std::vector<Vec2> upperN;
      AddHemisphere(-0.5f, 0.5f, false, stacks / 2, y, rad, nrm);
      // Lower half was built equator-first; the lathe wants bottom-to-top.
      std::reverse(y.begin(), y.end());
      std::reverse(rad.begin(), rad.end());
      std::reverse(nrm.begin(), nrm.end());
      AddHemisphere(0.5f, 0.5f, true, stacks / 2, upperY, upperR, upperN);
      y.insert(y.end(), upperY.begin(), upperY.end());
      rad.insert(rad.end(), upperR.begin(), upperR.end());
      nrm.insert(nrm.end(), upperN.begin(), upperN.end());
      // The two equator rings stay separate at y = -0.5 and y = 0.5, and the band stitched between
      // them becomes the capsule's straight wall.
      AddLathe(m, slices, y, rad, nrm);
      break;
    }
    case PrimitiveType::Cylinder:
      AddLathe(m, slices, {-1.0f, 1.0f}, {0.5f, 0.5f}, {{1, 0}, {1, 0}});
      AddDisc(m, slices, 1.0f, 0.5f, 1.0f);
      AddDisc(m, slices, -1.0f, 0.5f, -1.0f);
      break;
    case PrimitiveType::Plane:
      AddQuad(m, Vec3::zero(), Vec3::right() * 5.0f, Vec3::forward() * 5.0f, Vec3::up());
      break;
    case PrimitiveType::Quad:
      AddQuad(m, Vec3::zero(), Vec3::right() * 0.5f, Vec3::up() * 0.5f, Vec3::back());
      break;
    case PrimitiveType::Count:
      break;
  }
  return m;
}

}  // namespace dh
