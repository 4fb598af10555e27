// The answer of a path query: the corners to walk through, from the start to the end.
#pragma once

#include <vector>

#include "math/Vec.h"

namespace dh {

enum class NavMeshPathStatus {
  PathComplete,  // the path reaches the (snapped) target
  PathPartial,   // the target is not reachable; the path ends at the nearest reachable point
  PathInvalid,   // no path: an end is not on the navmesh, or there is no navmesh
};

class NavMeshPath {
 public:
  // At most this many corners are kept; a longer path is cut and reads as partial.
  static constexpr int kMaxCorners = 256;

  // Storage is reserved once, so reusing one path object for queries does not allocate.
  NavMeshPath() { corners_.reserve(kMaxCorners); }

  NavMeshPathStatus status() const { return status_; }
  bool complete() const { return status_ == NavMeshPathStatus::PathComplete; }
  // Start point (snapped onto the mesh), the turning points, then the end point.
  const std::vector<Vec3>& corners() const { return corners_; }
  // Metres along the corners.
  float length() const {
    float sum = 0;
    for (size_t i = 1; i < corners_.size(); ++i) sum += Vec3::Distance(corners_[i - 1], corners_[i]);
    return sum;
  }
  void Clear() {
    corners_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
  }

 private:
  friend class NavMesh;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  std::vector<Vec3> corners_;
};

}  // namespace dh
