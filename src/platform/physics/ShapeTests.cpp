#include "physics/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dh::shapetest {

btScalar PointBoxDistance(const btVector3& p, const btTransform& pose, const btVector3& half) {
  const btVector3 local = pose.invXform(p);
  btVector3 q(std::fabs(local.x()) - half.x(), std::fabs(local.y()) - half.y(), std::fabs(local.z()) - half.z());
  btVector3 outside(std::max(q.x(), btScalar(0)), std::max(q.y(), btScalar(0)), std::max(q.z(), btScalar(0)));
  btScalar inside = std::min(std::max(q.x(), std::max(q.y(), q.z())), btScalar(0));
  return outside.length() + inside;
}

btScalar PointSegmentDistance(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar len2 = ab.length2();
  btScalar s = len2 > btScalar(1e-12) ? (p - a).dot(ab) / len2 : btScalar(0);
  s = std::clamp(s, btScalar(0), btScalar(1));
  return (p - (a + ab * s)).length();
}

bool RaySphere(const btVector3& origin, const btVector3& dir, const btVector3& centre, btScalar radius, btScalar maxT,
               btScalar& t, btVector3& normal) {
  const btVector3 oc = origin - centre;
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

bool RayBox(const btVector3& origin, const btVector3& dir, const btTransform& pose, const btVector3& half, btScalar maxT,
            btScalar& t, btVector3& normal) {
  const btMatrix3x3& basis = pose.getBasis();
  const btVector3 lo = pose.invXform(origin);
  const btVector3 ld = basis.transpose() * dir;
  btScalar tmin = -std::numeric_limits<btScalar>::infinity();
  btScalar tmax = std::numeric_limits<btScalar>::infinity();
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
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
      sign = ld[i] > 0 ? btScalar(-1) : btScalar(1);
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0 || tmin < 0 || tmin > maxT) return false;
  t = tmin;
  btVector3 n(0, 0, 0);
  n[axis] = sign;
  normal = basis * n;
  return true;
}

bool RayCapsule(const btVector3& origin, const btVector3& dir, const btVector3& a, const btVector3& b, btScalar radius,
                btScalar maxT, btScalar& t, btVector3& normal) {
  const btVector3 ba = b - a;
  const btScalar baba = ba.length2();
  if (baba > btScalar(1e-12)) {
    const btVector3 oa = origin - a;
    const btScalar bard = ba.dot(dir);
    const btScalar baoa = ba.dot(oa);
    const btScalar rdoa = dir.dot(oa);
    const btScalar oaoa = oa.length2();
    const btScalar qa = baba - bard * bard;
    // Nearly along the axis the side cannot be hit first; the caps decide.
    if (qa > btScalar(1e-7) * baba) {
      const btScalar qb = baba * rdoa - baoa * bard;
      const btScalar qc = baba * oaoa - baoa * baoa - radius * radius * baba;
      const btScalar h = qb * qb - qa * qc;
      if (h < 0) return false;  // misses the infinite cylinder, so the caps too
      const btScalar hit = (-qb - std::sqrt(h)) / qa;
      const btScalar y = baoa + hit * bard;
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

}  // namespace dh::shapetest
