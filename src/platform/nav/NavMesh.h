// A navigation mesh built for one scene, and the path queries on it.
//
// Made by NavMeshBuilder; read by NavCrowd and by game code through Navigation. Queries reuse
// scratch space held by the mesh: they do not allocate, and they are not thread-safe.
#pragma once

#include <memory>

#include "math/Vec.h"
#include "nav/NavMeshPath.h"

namespace dh {

class NavMeshData;

class NavMesh {
 public:
  // How far above, below and beside a point an end of a path query looks for the mesh
  // (metres): generous in height, so that eye-level points and objects resting on furniture
  // still find the floor under them.
  static constexpr Vec3 kQueryHalfExtents = {2.0f, 3.0f, 2.0f};

  explicit NavMesh(std::unique_ptr<NavMeshData> data);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The nearest point on the mesh inside the box of half size `halfExtents` around `p`.
  bool FindNearestPoint(Vec3 p, Vec3 halfExtents, Vec3& out) const;
  // The nearest point on the mesh no farther than `maxDistance` metres from `p`.
  bool SamplePosition(Vec3 p, float maxDistance, Vec3& out) const;
  // The walkable path from `from` to `to`, both snapped onto the mesh (kQueryHalfExtents).
  // Returns false (and an invalid path) when either end is off the mesh; a target that
  // cannot be reached gives a partial path to the nearest reachable point and returns true.
  bool CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) const;

  int polygonCount() const;
  NavMeshData& data() const { return *data_; }

 private:
  std::unique_ptr<NavMeshData> data_;
};

}  // namespace dh
