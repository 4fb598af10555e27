// The built-in meshes every renderer draws. Sizes at scale 1, centred on the object:
//   Cube      1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 along Y
//   Cylinder  diameter 1, height 2 along Y
//   Plane     10 x 10 in XZ, facing +Y
//   Quad      1 x 1 in XY, facing -Z (seen by a camera looking along +Z)
#pragma once

namespace dh {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Count };

// Curved primitives come in levels of detail: 0 is the full mesh (what colliders use), higher
// levels have fewer rings and slices for objects that cover few pixels.
constexpr int kPrimitiveDetailLevels = 3;
// Whether a primitive's detail levels differ (flat ones have one mesh).
constexpr bool PrimitiveIsCurved(PrimitiveType p) {
  return p == PrimitiveType::Sphere || p == PrimitiveType::Capsule || p == PrimitiveType::Cylinder;
}

// Scene-data names, indexed by PrimitiveType: "cube", "sphere", ...
extern const char* const kPrimitiveNames[static_cast<int>(PrimitiveType::Count)];

// Radius of the sphere around the origin that holds the mesh at scale 1.
float PrimitiveBoundingRadius(PrimitiveType p);

}  // namespace dh
