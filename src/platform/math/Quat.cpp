/*
 * Builds rotations from angles, axes or directions, blends and measures them, and turns them into
 * the 4x4 matrices that place objects and cameras. Quaternion products apply the right-hand factor
 * first, and matrix products do the same for column vectors. TRS expands a quaternion into matrix
 * columns, and View reuses it with the inverse rotation. The half-angle formulas hold for unit
 * quaternions only, so most builders end in normalized(), while vector rotation and TRS use the
 * quaternion as given. Degenerate input, such as a zero quaternion or a singular matrix, mostly
 * falls back to identity instead of dividing by zero.
 */
#include "math/Quat.h"

#include <algorithm>

namespace dh {

namespace {
// Wraps into 0 up to but not including 360. fmod keeps the sign, so -90 becomes 270. A tiny
// negative such as -1e-9 rounds to exactly 360 after the addition, which the last test turns into
// 0.
float NormalizeDeg(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  return a;
}
}  // namespace

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // q = qy * qx * qz: roll first, then pitch, then yaw.
  float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
  Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
  Quat qy{0, std::sin(hy), 0, std::cos(hy)};
  Quat qz{0, 0, std::sin(hz), std::cos(hz)};
  return qy * qx * qz;
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
  Vec3 n = axis.normalized();
  // Without a usable axis the result would be (0, 0, 0, cos h), which is not a unit rotation.
  if (n.sqrMagnitude() < 1e-12f) return identity();
  float h = deg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

// Needs a unit quaternion; another length also scales or distorts the result. For a yaw of 90, q
// is (0, 0.707, 0) and w 0.707: v = (0, 0, 1) gives t = (1.414, 0, 0), then v + (1, 0, 0) + (0, 0,
// -1) = (1, 0, 0), so forward turns to +X.
Vec3 Quat::operator*(Vec3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vec3 q{x, y, z};
  Vec3 t = Vec3::Cross(q, v) * 2.0f;
  return v + t * w + Vec3::Cross(q, t);
}

Vec3 Quat::eulerAngles() const {
  Quat q = normalized();
  // Matrix entries of R = Ry * Rx * Rz.
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float m02 = 2 * (q.x * q.z + q.w * q.y);
  float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  float m10 = 2 * (q.x * q.y + q.w * q.z);
  float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  // Rounding can push the entry slightly past 1, where asin returns NaN.
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  // The limit is reached at a pitch of about 89.7 degrees. Beyond it both atan2 calls would work
  // on values close to zero, and yaw and roll would be noise.
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: pitch is +-90, fold roll into yaw.
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    // At pitch +90 only yaw minus roll can be recovered, at -90 only their sum. Pitch 90, yaw 30,
    // roll 10 reads back as 90, 20, 0, which is the same rotation.
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  return {NormalizeDeg(ex * Mathf::Rad2Deg), NormalizeDeg(ey * Mathf::Rad2Deg), NormalizeDeg(ez * Mathf::Rad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vec3 r = Vec3::Cross(up, f);
  // Parallel vectors have a zero cross product. The substitute is +X unless f itself lies mostly
  // along X, then +Z, so the new cross product cannot vanish.
  if (r.sqrMagnitude() < 1e-12f) {
    // Forward parallel to up: pick any perpendicular right.
    r = Vec3::Cross(std::fabs(f.x) < 0.9f ? Vec3::right() : Vec3::forward(), f);
    r = Vec3::Cross(Vec3::Cross(f, r), f);
  }
  r = r.normalized();
  Vec3 u = Vec3::Cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch solves for a component that is well away from zero, with s equal to four times
  // that component, because the other three are divided by s. A half turn about Y has diagonal -1,
  // 1, -1 and trace -1: the m11 branch gets s = 4 and y = 1, where the trace branch would divide
  // by zero.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized(), b = to.normalized();
  float d = Vec3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite directions leave a zero cross product, so a half turn about some axis perpendicular
  // to a is used. +X crossed with a fails when a lies along X, and +Y then takes over.
  if (d < -0.999999f) {
    Vec3 axis = Vec3::Cross(Vec3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vec3 c = Vec3::Cross(a, b);
  // The cross product has length sin and w is 1 + cos of the full angle, which normalizes to the
  // half-angle form without trigonometry. From +X to +Y gives (0, 0, 1, 1), or 90 degrees about Z.
  return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(th) goes to zero and the weights below would divide by it. Over
  // so small an arc the normalized straight blend is practically the same.
  if (d > 0.9995f) return Lerp(a, b, t);
  float th = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
}

float Quat::Angle(Quat a, Quat b) {
  // The absolute value treats q and -q as equal, and the minimum keeps rounding from handing acos
  // a value above 1.
  float d = std::fmin(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // acos is steep near 1: a single rounding step below it would already read as about 0.04
  // degrees, so such values count as no difference.
  return d > 0.9999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

// Scale is applied first, then rotation, then translation: each rotation column is multiplied by
// its own axis scale. The bottom row stays 0, 0, 0, 1 from the default matrix.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  r.at(1, 0) = (2 * (xy + wz)) * s.x;
  r.at(2, 0) = (2 * (xz - wy)) * s.x;
  r.at(0, 1) = (2 * (xy - wz)) * s.y;
  r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  r.at(2, 1) = (2 * (yz + wx)) * s.y;
  r.at(0, 2) = (2 * (xz + wy)) * s.z;
  r.at(1, 2) = (2 * (yz - wx)) * s.z;
  r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
  Mat4 r;
  float t = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
  // The default matrix is identity, and its 1 at (3, 3) would spoil the w = -z that the last row
  // must produce.
  for (float& v : r.m) v = 0;
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  // Maps view depth -n to -1 and -f to +1 after the divide by w. With n = 1 and f = 3 the entries
  // are -2 and -3: z = -3 gives 6 - 3 = 3, over w = 3, which is 1. n and f must differ.
  r.at(2, 2) = -(f + n) / (f - n);
  r.at(2, 3) = -2 * f * n / (f - n);
  r.at(3, 2) = -1;
  return r;
}

Mat4 Mat4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Mat4 r;
  r.at(0, 0) = 2 / (rt - l);
  r.at(1, 1) = 2 / (t - b);
  r.at(2, 2) = -2 / (f - n);
  r.at(0, 3) = -(rt + l) / (rt - l);
  r.at(1, 3) = -(t + b) / (t - b);
  r.at(2, 3) = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::View(Vec3 pos, Quat rot) {
  // World -> camera, then flip Z so the left-handed +Z forward becomes GL's -Z.
  Quat inv = Quat::Inverse(rot.normalized());
  Mat4 r = TRS({0, 0, 0}, inv, {1, 1, 1});
  Vec3 t = inv * (-pos);
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  // The whole row is negated, translation included, so this must follow the writes of t. A camera
  // at (0, 0, -10) without rotation sees the origin at z = -10, in front of it.
  for (int c = 0; c < 4; ++c) r.at(2, c) = -r.at(2, c);
  return r;
}

Mat4 Mat4::operator*(const Mat4& b) const {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(i, k) * b.at(k, j);
      r.at(i, j) = s;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // Affine matrices give w = 1 and skip the divide. A point with w near zero has no finite image
  // and is returned undivided.
  if (std::fabs(w) > 1e-12f && w != 1.0f) return {x / w, y / w, z / w};
  return {x, y, z};
}

// Uses the upper 3x3 only, so translation does not move a direction or offset.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// Computes the transposed cofactors over the flat array, then divides by the determinant.
Mat4 Mat4::Inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A matrix this close to singular returns identity, and the caller gets no other sign of it. The
  // determinant shrinks with the cube of the scale, so a uniform scale of 1e-7 already ends here.
  if (std::fabs(det) < 1e-20f) return r;
  det = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
  return r;
}

}  // namespace dh
