// Internal to physics: exact ray and point tests against the simple shapes, in world space.
// Casts use these instead of Bullet's general ray casts: they are several times faster for
// boxes, spheres and capsules, and say plainly whether the origin lies inside.
#pragma once

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace dh::shapetest {

// Signed distance from p to the box of half extents `half` posed by `pose` (negative inside).
btScalar PointBoxDistance(const btVector3& p, const btTransform& pose, const btVector3& half);
// Distance from p to the segment a..b.
btScalar PointSegmentDistance(const btVector3& p, const btVector3& a, const btVector3& b);

// The closest points of segments p0..p1 and q0..q1 (either may be a point).
void SegmentSegmentClosest(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                           const btVector3& q1, btVector3& onP, btVector3& onQ);
// The point of segment a..b with the smallest signed distance to the box (half extents `half`
// posed by `pose`), and that distance (negative inside). The distance is convex along the
// segment, so a golden-section search finds it to a few micrometres.
btScalar SegmentBoxClosest(const btVector3& a, const btVector3& b, const btTransform& pose,
                           const btVector3& half, btVector3& onSegment);
// The point of the box's surface nearest p and the box's outward unit normal there (for p
// inside the box, those of the nearest face).
void BoxSurfaceNearest(const btVector3& p, const btTransform& pose, const btVector3& half,
                       btVector3& surface, btVector3& normal);

// The first t in [0, maxT] at which origin + dir x t (dir unit length) enters the shape, with
// the surface normal there. The origin must lie outside the shape.
bool RaySphere(const btVector3& origin, const btVector3& dir, const btVector3& centre,
               btScalar radius, btScalar maxT, btScalar& t, btVector3& normal);
bool RayBox(const btVector3& origin, const btVector3& dir, const btTransform& pose,
            const btVector3& half, btScalar maxT, btScalar& t, btVector3& normal);
bool RayCapsule(const btVector3& origin, const btVector3& dir, const btVector3& a,
                const btVector3& b, btScalar radius, btScalar maxT, btScalar& t, btVector3& normal);

// A sphere of `radius` moving from `origin` along unit `dir` against the box (half extents
// `half`, posed by `pose`): the first t in [0, maxT] at which it touches, the normal there
// (from the box toward the sphere) and the touching point on the box. A sphere that starts
// overlapping the box touches at t = 0 if it moves further in, never if it moves out.
bool SweepSphereBox(const btVector3& origin, const btVector3& dir, btScalar radius,
                    const btTransform& pose, const btVector3& half, btScalar maxT, btScalar& t,
                    btVector3& normal, btVector3& point);
// The same against the capsule a..b (a sphere when a == b) of radius `capsuleRadius`.
bool SweepSphereCapsule(const btVector3& origin, const btVector3& dir, btScalar radius,
                        const btVector3& a, const btVector3& b, btScalar capsuleRadius,
                        btScalar maxT, btScalar& t, btVector3& normal, btVector3& point);

// Entry distance of a ray into an axis-aligned box, or false when it misses within maxT
// (an origin inside the box enters at 0). `invDir` is 1 / dir per axis, with a large finite
// number for a zero component (never infinity: 0 x infinity would poison the test).
inline bool RayAabb(const btVector3& origin, const btVector3& invDir, const btVector3& lo,
                    const btVector3& hi, btScalar maxT, btScalar& tEnter, btScalar& tExit) {
  btScalar t0 = 0, t1 = maxT;
  for (int i = 0; i < 3; ++i) {
    const btScalar a = (lo[i] - origin[i]) * invDir[i];
    const btScalar b = (hi[i] - origin[i]) * invDir[i];
    t0 = btMax(t0, btMin(a, b));
    t1 = btMin(t1, btMax(a, b));
  }
  tEnter = t0;
  tExit = t1;
  return t0 <= t1;
}

}  // namespace dh::shapetest
