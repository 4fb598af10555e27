/*
 * Geometry tests between points, segments, rays, spheres, boxes and capsules. Box tests move their
 * input into the box's own frame, where the box is centred and axis-aligned, and turn the results
 * back. Sphere sweeps become ray tests of the sphere's centre against a shape grown by the radius,
 * with starting contact handled first. Ray directions must be unit length: the sphere and capsule
 * equations rely on it, and `t` is then a distance. The ray and sweep functions write their
 * outputs only when they return true.
 */
#include "physics/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dh::shapetest {

// Signed: positive outside, negative inside. With half extents of 1, local (3, 0, 0) gives q = (2,
// -1, -1) and distance 2, while (0.5, 0, 0) gives -0.5, the depth below the nearest face. The pose
// must be rotation and translation only, since invXform inverts by transposing and a scale would
// spoil the distances.
btScalar PointBoxDistance(const btVector3& p, const btTransform& pose, const btVector3& half) {
  const btVector3 local = pose.invXform(p);
  btVector3 q(std::fabs(local.x()) - half.x(), std::fabs(local.y()) - half.y(),
              std::fabs(local.z()) - half.z());
  btVector3 outside(std::max(q.x(), btScalar(0)), std::max(q.y(), btScalar(0)),
                    std::max(q.z(), btScalar(0)));
  btScalar inside = std::min(std::max(q.x(), std::max(q.y(), q.z())), btScalar(0));
  return outside.length() + inside;
}

btScalar PointSegmentDistance(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar len2 = ab.length2();
  // A segment shorter than about 1e-6 is treated as the point `a`, which avoids dividing by almost
  // zero.
  btScalar s = len2 > btScalar(1e-12) ? (p - a).dot(ab) / len2 : btScalar(0);
  s = std::clamp(s, btScalar(0), btScalar(1));
  return (p - (a + ab * s)).length();
}

// Finds the nearest points of the two endless lines, then pulls the parameters s and t back into
// 0..1. Segments that have shrunk to points are split off first, because their squared length is a
// divisor below.
void SegmentSegmentClosest(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                           const btVector3& q1, btVector3& onP, btVector3& onQ) {
  constexpr btScalar kEps = btScalar(1e-12);
  const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0, t = 0;
  if (a <= kEps && e <= kEps) {
    // two points
  } else if (a <= kEps) {
    t = std::clamp(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= kEps) {
      s = std::clamp(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2);
      const btScalar denom = a * e - b * b;
      // The denominator falls to zero as the segments become parallel. Any s would then do as a
      // start, so 0 is taken and t follows from it.
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
      t = (b * s + f) / e;
      // Clamping t moves the point on Q, so s has to be worked out again for that end. For P from
      // (0,0,0) to (1,0,0) and Q from (3,1,0) to (3,2,0), s is 1 and t comes out as -1; t becomes
      // 0, s stays 1, and the pair is (1,0,0) and (3,1,0).
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  onP = p0 + d1 * s;
  onQ = q0 + d2 * t;
}

namespace {
// The axis of the box's face nearest a point inside it, in the box's own frame.
int NearestFaceAxis(const btVector3& local, const btVector3& half) {
  int axis = 0;
  btScalar least = half.x() - std::fabs(local.x());
  // The strict comparison lets the lower axis win a tie, so a point at the centre of a cube gets
  // x.
  for (int i = 1; i < 3; ++i)
    if (half[i] - std::fabs(local[i]) < least) {
      least = half[i] - std::fabs(local[i]);
      axis = i;
    }
  return axis;
}

// Signed distance from a point in the box's own frame to the box.
btScalar LocalBoxDistance(const btVector3& local, const btVector3& half) {
  const btScalar qx = std::fabs(local.x()) - half.x();
  const btScalar qy = std::fabs(local.y()) - half.y();
  const btScalar qz = std::fabs(local.z()) - half.z();
  const btScalar ox = std::max(qx, btScalar(0)), oy = std::max(qy, btScalar(0)),
                 oz = std::max(qz, btScalar(0));
  return std::sqrt(ox * ox + oy * oy + oz * oz) + std::min(std::max(qx, std::max(qy, qz)), btScalar(0));
}
}  // namespace

btScalar SegmentBoxClosest(const btVector3& a, const btVector3& b, const btTransform& pose,
                           const btVector3& half, btVector3& onSegment) {
  const btVector3 la = pose.invXform(a);
  const btVector3 ld = pose.invXform(b) - la;
  // The signed distance to a box is convex, so along the segment it has a single lowest value or
  // one flat stretch. That is what lets the end checks and the interval search below find the
  // minimum. The ends are transformed once, not at each sample.
  auto at = [&](btScalar t) { return LocalBoxDistance(la + ld * t, half); };
  btScalar best = 0;
  // Convex: when it rises from an end, that end is the nearest (an upright capsule on a floor).
  constexpr btScalar kStep = btScalar(1e-4);
  // kStep is a fraction of the segment, not a length. Equal values count as rising, so a segment
  // that starts out parallel to the nearest face reports `a`.
  if (ld.length2() <= btScalar(1e-12) || at(kStep) >= at(0)) {
    best = 0;
  } else if (at(1 - kStep) >= at(1)) {
    best = 1;
  } else {
    constexpr btScalar kGolden = btScalar(0.6180339887);
    btScalar lo = 0, hi = 1;
    // Short for hi - kGolden * (hi - lo) and its mirror, as the interval is still 1 long: the
    // probes start at 0.382 and 0.618.
    btScalar x1 = hi - kGolden, x2 = lo + kGolden;
    btScalar f1 = at(x1), f2 = at(x2);
    // 0.618^30: under a micrometre along a segment of a few metres.
    for (int i = 0; i < 30; ++i) {
      // The golden ratio lets one probe be reused, so a turn costs one new sample. When the upper
      // part is dropped, hi becomes 0.618, the old probe at 0.382 serves as x2, and the new x1 is
      // 0.236.
      if (f1 <= f2) {
        hi = x2;
        x2 = x1;
        f2 = f1;
        x1 = hi - kGolden * (hi - lo);
        f1 = at(x1);
      } else {
        lo = x1;
        x1 = x2;
        f1 = f2;
        x2 = lo + kGolden * (hi - lo);
        f2 = at(x2);
      }
    }
    best = (lo + hi) * btScalar(0.5);
  }
  // The parameter found in the box's frame holds for the world segment too, because a rigid
  // transform keeps proportions.
  onSegment = a + (b - a) * best;
  return at(best);
}

void BoxSurfaceNearest(const btVector3& p, const btTransform& pose, const btVector3& half,
                       btVector3& surface, btVector3& normal) {
  const btVector3 local = pose.invXform(p);
  btVector3 clamped(std::clamp(local.x(), -half.x(), half.x()),
                    std::clamp(local.y(), -half.y(), half.y()),
                    std::clamp(local.z(), -half.z(), half.z()));
  btVector3 n = local - clamped;
  // Clamping leaves a point inside the box where it is, so a zero offset means inside or on the
  // surface and gives no direction to normalize.
  if (n.length2() > btScalar(1e-16)) {
    n.normalize();
  } else {
    // Inside: out through the nearest face.
    const int axis = NearestFaceAxis(local, half);
    n.setZero();
    // The face on the point's own side is used, the positive one at exactly 0. With half extents
    // of 1, local (0.8, 0, 0) gives normal +x and surface point (1, 0, 0).
    n[axis] = local[axis] < 0 ? -1 : 1;
    clamped[axis] = n[axis] * half[axis];
  }
  surface = pose(clamped);
  normal = pose.getBasis() * n;
}

bool RaySphere(const btVector3& origin, const btVector3& dir, const btVector3& centre,
               btScalar radius, btScalar maxT, btScalar& t, btVector3& normal) {
  const btVector3 oc = origin - centre;
  // With a unit direction the roots are -b ± sqrt(b² - c), and the smaller one is where the ray
  // enters. From 5 away straight at a sphere of radius 1: b = -5, c = 24, the root is 1 and the
  // hit is at 4.
  const btScalar b = oc.dot(dir);
  const btScalar c = oc.length2() - radius * radius;
  if (c <= 0) return false;  // inside: not for us
  if (b > 0) return false;   // outside and pointing away
  const btScalar disc = b * b - c;
  if (disc < 0) return false;
  const btScalar hit = -b - std::sqrt(disc);
  if (hit < 0 || hit > maxT) return false;
  t = hit;
  normal = (origin + dir * hit - centre) / radius;
  return true;
}

bool RayBox(const btVector3& origin, const btVector3& dir, const btTransform& pose,
            const btVector3& half, btScalar maxT, btScalar& t, btVector3& normal) {
  const btMatrix3x3& basis = pose.getBasis();
  const btVector3 lo = pose.invXform(origin);
  const btVector3 ld = basis.transpose() * dir;
  // Starting at minus infinity lets an origin inside the box produce a negative entry, which the
  // check after the loop rejects.
  btScalar tmin = -std::numeric_limits<btScalar>::infinity();
  btScalar tmax = std::numeric_limits<btScalar>::infinity();
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: the ray stays between them for good or never gets there, and
    // dividing by the component would be meaningless.
    if (std::fabs(ld[i]) < btScalar(1e-12)) {
      if (std::fabs(lo[i]) > half[i]) return false;
      continue;
    }
    btScalar inv = 1 / ld[i];
    btScalar t1 = (-half[i] - lo[i]) * inv;
    btScalar t2 = (half[i] - lo[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      // A ray moving towards + enters through the negative face, so the normal points against the
      // movement.
      sign = ld[i] > 0 ? btScalar(-1) : btScalar(1);
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // The axis is still -1 when the direction is zero on all three axes. A negative entry means the
  // box surrounds the origin or lies behind it.
  if (axis < 0 || tmin < 0 || tmin > maxT) return false;
  t = tmin;
  btVector3 n(0, 0, 0);
  n[axis] = sign;
  normal = basis * n;
  return true;
}

bool RayCapsule(const btVector3& origin, const btVector3& dir, const btVector3& a,
                const btVector3& b, btScalar radius, btScalar maxT, btScalar& t,
                btVector3& normal) {
  const btVector3 ba = b - a;
  const btScalar baba = ba.length2();
  if (baba > btScalar(1e-12)) {
    const btVector3 oa = origin - a;
    const btScalar bard = ba.dot(dir);
    const btScalar baoa = ba.dot(oa);
    const btScalar rdoa = dir.dot(oa);
    const btScalar oaoa = oa.length2();
    // The cylinder equation is multiplied through by baba, which saves normalizing the axis. For a
    // = (0,0,0), b = (0,2,0), radius 0.5 and a ray from (3,1,0) along -x: qa = 4, qb = -12, qc =
    // 35, h = 4, so the hit is at (12 - 2) / 4 = 2.5.
    const btScalar qa = baba - bard * bard;
    // Nearly along the axis the side cannot be hit first; the caps decide.
    if (qa > btScalar(1e-7) * baba) {
      const btScalar qb = baba * rdoa - baoa * bard;
      const btScalar qc = baba * oaoa - baoa * baoa - radius * radius * baba;
      const btScalar h = qb * qb - qa * qc;
      if (h < 0) return false;  // misses the infinite cylinder, so the caps too
      const btScalar hit = (-qb - std::sqrt(h)) / qa;
      const btScalar y = baoa + hit * bard;
      // y is the position along the axis times its length squared, so 0..baba is the stretch
      // between the ends. Outside it the ray can meet only a cap.
      if (y > 0 && y < baba) {
        if (hit < 0 || hit > maxT) return false;
        t = hit;
        const btVector3 p = origin + dir * hit;
        normal = (p - (a + ba * (y / baba))) / radius;
        return true;
      }
    }
  }
  btScalar ta = 0, tb = 0;
  btVector3 na, nb;
  const bool ha = RaySphere(origin, dir, a, radius, maxT, ta, na);
  // For a capsule shrunk to a point, the sphere at `a` is already the whole shape.
  const bool hb = baba > btScalar(1e-12) && RaySphere(origin, dir, b, radius, maxT, tb, nb);
  if (ha && (!hb || ta <= tb)) {
    t = ta;
    normal = na;
    return true;
  }
  if (hb) {
    t = tb;
    normal = nb;
    return true;
  }
  return false;
}

namespace {
btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar len2 = ab.length2();
  btScalar s = len2 > btScalar(1e-12) ? (p - a).dot(ab) / len2 : btScalar(0);
  return a + ab * std::clamp(s, btScalar(0), btScalar(1));
}
}  // namespace

bool SweepSphereBox(const btVector3& origin, const btVector3& dir, btScalar radius,
                    const btTransform& pose, const btVector3& half, btScalar maxT, btScalar& t,
                    btVector3& normal, btVector3& point) {
  const btMatrix3x3& basis = pose.getBasis();
  const btVector3 lo = pose.invXform(origin);
  const btVector3 ld = basis.transpose() * dir;

  // Starting in contact: the way out is from the nearest point of the box.
  btVector3 nearest(std::clamp(lo.x(), -half.x(), half.x()),
                    std::clamp(lo.y(), -half.y(), half.y()),
                    std::clamp(lo.z(), -half.z(), half.z()));
  btVector3 away = lo - nearest;
  if (away.length2() <= radius * radius) {
    btVector3 n;
    if (away.length2() > btScalar(1e-12)) {
      n = away.normalized();
    } else {  // the centre is inside: out through the nearest face
      const int axis = NearestFaceAxis(lo, half);
      n = btVector3(0, 0, 0);
      n[axis] = lo[axis] >= 0 ? 1 : -1;
    }
    // Sliding along the surface counts as moving out, so a sphere resting on a box can still
    // travel across it.
    if (n.dot(ld) >= 0) return false;  // moving out
    t = 0;
    normal = basis * n;
    point = pose(nearest);
    return true;
  }

  // The box grown by the radius: a hit on one of its faces is a hit, one in an edge or corner
  // region is decided by the rounded edges (capsules along the box's edges).
  const btVector3 grown = half + btVector3(radius, radius, radius);
  // Unlike RayBox, the interval starts as 0..maxT, so the loop itself rejects boxes behind the
  // start or out of range. If the start is already within the grown box, axis stays -1 and only
  // the rounded edges can give a hit.
  btScalar tmin = 0, tmax = maxT;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(ld[i]) < btScalar(1e-12)) {
      if (std::fabs(lo[i]) > grown[i]) return false;
      continue;
    }
    const btScalar inv = 1 / ld[i];
    btScalar t1 = (-grown[i] - lo[i]) * inv, t2 = (grown[i] - lo[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = ld[i] > 0 ? btScalar(-1) : btScalar(1);
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  const btVector3 p = lo + ld * tmin;
  int outside[3];
  int count = 0;
  // Counts the axes on which the entry point lies beyond the real box: none or one is over a face,
  // two is beside an edge, three is off a corner.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(p[i]) > half[i]) outside[count++] = i;
  if (count <= 1 && axis >= 0) {
    t = tmin;
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    normal = basis * n;
    // Stepping back by the radius gives the contact on the real box. With half extents of 1,
    // radius 0.5 and a start at x = -5 moving along +x, the centre stops at -1.5 after 3.5 and the
    // contact is at x = -1.
    btVector3 c = p - n * radius;
    point = pose(btVector3(std::clamp(c.x(), -half.x(), half.x()),
                           std::clamp(c.y(), -half.y(), half.y()),
                           std::clamp(c.z(), -half.z(), half.z())));
    return true;
  }
  if (count < 2) return false;
  // Edge (two axes outside) or corner (three): the edges that meet there.
  btScalar bestT = maxT;
  btVector3 bestN, bestP;
  bool any = false;
  for (int e = 0; e < (count == 3 ? 3 : 1); ++e) {
    // Runs through the pairs (0,1), (0,2) and (1,2) of `outside`. The edge is fixed on axes i and
    // j and runs along k, which is 3 - i - j because the three indices add up to 3.
    const int i = outside[e == 2 ? 1 : 0], j = outside[e == 0 ? 1 : 2];
    const int k = 3 - i - j;
    btVector3 a, b;
    a[i] = b[i] = p[i] > 0 ? half[i] : -half[i];
    a[j] = b[j] = p[j] > 0 ? half[j] : -half[j];
    a[k] = -half[k];
    b[k] = half[k];
    btScalar te;
    btVector3 ne;
    // Cast from the original start, not from p, so te can be compared with maxT. Passing bestT as
    // the limit leaves later edges to win only if they are no farther.
    if (RayCapsule(lo, ld, a, b, radius, bestT, te, ne) && te <= bestT) {
      bestT = te;
      bestN = ne;
      bestP = ClosestOnSegment(lo + ld * te, a, b);
      any = true;
    }
  }
  if (!any) return false;
  t = bestT;
  normal = basis * bestN;
  point = pose(bestP);
  return true;
}

bool SweepSphereCapsule(const btVector3& origin, const btVector3& dir, btScalar radius,
                        const btVector3& a, const btVector3& b, btScalar capsuleRadius,
                        btScalar maxT, btScalar& t, btVector3& normal, btVector3& point) {
  const btScalar reach = radius + capsuleRadius;
  const btVector3 closest = ClosestOnSegment(origin, a, b);
  const btVector3 away = origin - closest;
  if (away.length2() <= reach * reach) {
    // With its centre on the capsule's axis the sphere has no defined way out, so no contact is
    // reported.
    if (away.length2() < btScalar(1e-12) || away.dot(dir) >= 0) return false;  // moving out
    t = 0;
    normal = away.normalized();
    point = closest + normal * capsuleRadius;
    return true;
  }
  if (!RayCapsule(origin, dir, a, b, reach, maxT, t, normal)) return false;
  // From the axis point nearest the stopped centre, out by the capsule's own radius: this lies on
  // the capsule's surface, while `reach` would lead back to the sphere's centre.
  point = ClosestOnSegment(origin + dir * t, a, b) + normal * capsuleRadius;
  return true;
}

}  // namespace dh::shapetest
