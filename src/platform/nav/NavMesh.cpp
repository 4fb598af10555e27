/*
 * Answers point and path queries through the Detour query object kept in NavMeshData. A path is
 * made in three stages: both ends are snapped to polygons, findPath links those by a corridor of
 * polygons, and findStraightPath pulls the corridor into corners. The corridor goes into a buffer
 * shared by all calls on the mesh, so each path query overwrites the last one's.
 */
#include "nav/NavMesh.h"

#include <algorithm>
#include <cmath>

#include "nav/NavMeshData.h"

namespace dh {

NavMesh::NavMesh(std::unique_ptr<NavMeshData> data) : data_(std::move(data)) {}
NavMesh::~NavMesh() = default;

int NavMesh::polygonCount() const { return data_->polyCount; }

bool NavMesh::FindNearestPoint(Vec3 p, Vec3 halfExtents, Vec3& out) const {
  if (!IsFinite(p) || !IsFinite(halfExtents)) return false;
  dtPolyRef ref = 0;
  float nearest[3];
  const dtStatus s = data_->query->findNearestPoly(&p.x, &halfExtents.x, &data_->filter, &ref, nearest);
  // Detour reports success even when the box holds no polygon; only the zero reference tells a
  // miss.
  if (dtStatusFailed(s) || !ref) return false;
  out = {nearest[0], nearest[1], nearest[2]};
  return true;
}

bool NavMesh::SamplePosition(Vec3 p, float maxDistance, Vec3& out) const {
  if (!(maxDistance >= 0)) return false;
  Vec3 hit;
  if (!FindNearestPoint(p, Vec3(maxDistance, maxDistance, maxDistance), hit)) return false;
  // The search box reaches past the sphere at its corners: with maxDistance 1, a hit offset by
  // (0.9, 0, 0.9) is about 1.27 away and is refused.
  if (Vec3::Distance(hit, p) > maxDistance) return false;
  out = hit;
  return true;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) const {
  path.Clear();
  if (!IsFinite(from) || !IsFinite(to)) return false;
  dtNavMeshQuery& q = *data_->query;
  const dtQueryFilter& filter = data_->filter;
  const Vec3 ext = kQueryHalfExtents;

  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  q.findNearestPoly(&from.x, &ext.x, &filter, &startRef, start);
  q.findNearestPoly(&to.x, &ext.x, &filter, &endRef, end);
  // The references start at 0, so a failed search and an empty one both end here.
  if (!startRef || !endRef) return false;

  int npolys = 0;
  const dtStatus s = q.findPath(startRef, endRef, start, end, &filter, data_->pathPolys, &npolys,
                                NavMeshData::kMaxPathPolys);
  if (dtStatusFailed(s) || npolys == 0) return false;

  // Detour can succeed with a cut-off corridor, so its detail bits count as well as the last
  // polygon.
  bool complete = data_->pathPolys[npolys - 1] == endRef && !dtStatusDetail(s, DT_PARTIAL_RESULT) &&
                  !dtStatusDetail(s, DT_BUFFER_TOO_SMALL) && !dtStatusDetail(s, DT_OUT_OF_NODES);
  if (data_->pathPolys[npolys - 1] != endRef) {
    // The target's polygon was not reached: walk to the point of the last polygon nearest it.
    float nearest[3];
    if (dtStatusSucceed(q.closestPointOnPoly(data_->pathPolys[npolys - 1], end, nearest, nullptr)))
      std::copy(nearest, nearest + 3, end);
  }

  float verts[NavMeshPath::kMaxCorners * 3];
  int ncorners = 0;
  const dtStatus ss = q.findStraightPath(start, end, data_->pathPolys, npolys, verts, nullptr, nullptr,
                                         &ncorners, NavMeshPath::kMaxCorners, 0);
  if (dtStatusFailed(ss) || ncorners == 0) return false;
  // Too many corners: those that fit are kept, and the path is reported as partial.
  if (dtStatusDetail(ss, DT_BUFFER_TOO_SMALL)) complete = false;

  for (int i = 0; i < ncorners; ++i) path.corners_.push_back({verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]});
  path.status_ = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}

}  // namespace dh
