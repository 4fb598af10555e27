// Vertex and index data of the built-in primitives (sizes in PrimitiveType.h). Every triangle
// is wound so that Cross(b - a, c - a) points out of the surface, the same as its normals.
#pragma once

#include <cstdint>
#include <vector>

#include "render/PrimitiveType.h"

namespace dh {

struct MeshVertex {
  float position[3];
  float normal[3];
};

struct PrimitiveMesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles

  // `detail` 0..kPrimitiveDetailLevels-1: 24, 12 or 8 slices around, 16, 8 or 6 rings.
  static PrimitiveMesh Build(PrimitiveType type, int detail = 0);
};

}  // namespace dh
