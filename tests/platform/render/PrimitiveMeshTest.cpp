/*
 * Generates the mesh of each listed primitive at each detail level and checks that renderers and
 * culling can rely on it: exact extents, unit normals, a bounding radius that holds, and
 * consistent winding. Further checks fix which way the flat shapes face and that curved shapes
 * really get cheaper at coarser levels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "math/Vec.h"
#include "render/PrimitiveMesh.h"

using namespace dh;

namespace {

Vec3 P(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vec3 N(const MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

TEST(PrimitiveMeshTest, SizesNormalsAndWindingOfEveryPrimitive) {
  struct Case {
    PrimitiveType type;
    Vec3 halfExtent;
    bool closed;  // normals point away from the centre
  };
  const Case cases[] = {
      {PrimitiveType::Cube, {0.5f, 0.5f, 0.5f}, true},
      {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}, true},
      {PrimitiveType::Capsule, {0.5f, 1.0f, 0.5f}, true},
      {PrimitiveType::Cylinder, {0.5f, 1.0f, 0.5f}, true},
      {PrimitiveType::Plane, {5.0f, 0.0f, 5.0f}, false},
      {PrimitiveType::Quad, {0.5f, 0.5f, 0.0f}, false},
  };
  for (const Case& c : cases)
    for (int detail = 0; detail < kPrimitiveDetailLevels; ++detail) {
      PrimitiveMesh m = PrimitiveMesh::Build(c.type, detail);
      const std::string label = std::string(kPrimitiveNames[static_cast<int>(c.type)]) +
                                " detail " + std::to_string(detail);
      const char* name = label.c_str();
      ASSERT_FALSE(m.indices.empty()) << name;
      ASSERT_EQ(m.indices.size() % 3, 0u) << name;
      // Starts inside out, so the first vertex replaces both corners.
      Vec3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
      for (const MeshVertex& v : m.vertices) {
        lo = Vec3::Min(lo, P(v));
        hi = Vec3::Max(hi, P(v));
        EXPECT_NEAR(N(v).magnitude(), 1.0f, 1e-4f) << name;
        // A vertex outside this radius could be culled while still in view.
        EXPECT_LE(P(v).magnitude(), PrimitiveBoundingRadius(c.type) + 1e-4f) << name;
      }
      for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(hi[a], c.halfExtent[a], 1e-4f) << name << " axis " << a;
        EXPECT_NEAR(lo[a], -c.halfExtent[a], 1e-4f) << name << " axis " << a;
      }
      for (size_t i = 0; i < m.indices.size(); i += 3) {
        const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                         &cc = m.vertices[m.indices[i + 2]];
        // The cross product gives the direction that the index order makes the triangle face. It
        // must agree with the vertex normals; a triangle with no area gives zero and fails as
        // well.
        Vec3 face = Vec3::Cross(P(b) - P(a), P(cc) - P(a));
        ASSERT_GT(Vec3::Dot(face, N(a) + N(b) + N(cc)), 0) << name << " triangle " << i / 3;
        // These shapes are centred on the origin, so a triangle's centroid points outward. Plane
        // and Quad pass through the origin, where this product would be 0.
        if (c.closed) {
          Vec3 centroid = (P(a) + P(b) + P(cc)) / 3.0f;
          ASSERT_GT(Vec3::Dot(face, centroid), 0)
              << name << " triangle " << i / 3 << " faces inward";
        }
      }
    }
  // The quad faces -Z, towards a camera that looks along +Z.
  EXPECT_FLOAT_EQ(PrimitiveMesh::Build(PrimitiveType::Quad).vertices[0].normal[2], -1.0f);
  // Starts at 1 because each level is compared with the finer one before it.
  for (PrimitiveType t : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder})
    for (int d = 1; d < kPrimitiveDetailLevels; ++d)
      EXPECT_LT(PrimitiveMesh::Build(t, d).indices.size(),
                PrimitiveMesh::Build(t, d - 1).indices.size())
          << kPrimitiveNames[static_cast<int>(t)] << " detail " << d;
  EXPECT_FLOAT_EQ(PrimitiveMesh::Build(PrimitiveType::Plane).vertices[0].normal[1], 1.0f);
}

}  // namespace
