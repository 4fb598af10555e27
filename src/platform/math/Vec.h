// Small value types of the engine: vectors, colours and rectangles.
// Conventions: Y up, +Z forward, +X right (left-handed), world units are metres.
#pragma once

#include <cmath>

namespace dh {

// A plain value that starts at zero and is passed by copy; only the compound assignments change it
// in place.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares exactly, so values reached by different arithmetic may differ in the last bits, and a
  // NaN component makes a vector unequal even to itself.
  constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Skips the square root, which is enough for comparing lengths against a squared limit.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vec2 normalized() const {
    float m = magnitude();
    // A vector no longer than 0.00001 becomes zero instead of being divided by a tiny length. The
    // result is thus either unit length or exactly zero.
    return m > 1e-5f ? *this / m : Vec2{};
  }
  static constexpr Vec2 zero() { return {0, 0}; }
  static constexpr Vec2 one() { return {1, 1}; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

// The three-component counterpart of Vec2, used for positions, directions and scales alike, so the
// caller must know which one a value holds.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(Vec3 o) const { return x == o.x && y == o.y && z == o.z; }
  constexpr bool operator!=(Vec3 o) const { return !(*this == o); }
  // Index 0 is x, 1 is y, and every other index yields z.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vec3 normalized() const {
    float m = magnitude();
    // Same cutoff as in Vec2. The rotation builders rely on the exact zero to recognise a missing
    // direction.
    return m > 1e-5f ? *this / m : Vec3{};
  }

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 down() { return {0, -1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 back() { return {0, 0, -1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 left() { return {-1, 0, 0}; }

  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of operands matters: Cross(up, forward) is right, and swapping them gives left.
  // Parallel or zero inputs give zero.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
  // Multiplies component by component, unlike Dot, which sums the products.
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Unclamped interpolation would overshoot; t is clamped to 0..1.
  static Vec3 Lerp(Vec3 a, Vec3 b, float t);
  // Lands exactly on `to` once it is within maxDelta, so repeated calls end there without
  // overshooting. A negative maxDelta moves away from it.
  static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDelta);
  // Angle between two directions in degrees, 0..180; 0 when either is zero.
  static float Angle(Vec3 a, Vec3 b);
  // The normal need not be unit length, as its squared length is divided out: (1, 2, 3) with
  // normal (0, 2, 0) gives (1, 0, 3). A near-zero normal returns v unchanged.
  static Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
  // Works per component, so the result may equal neither input; accumulating Min and Max over
  // points gives their bounding box. fmin and fmax prefer a number over NaN.
  static Vec3 Min(Vec3 a, Vec3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
  static Vec3 Max(Vec3 a, Vec3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
};

inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// False as soon as one component is NaN or infinite.
bool IsFinite(Vec3 v);

// Linear colour, components 0..1 (values above 1 are allowed for emission).
struct Color {
  // A default colour is opaque white, unlike the vectors, which default to zero.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(Color o) const { return !(*this == o); }
  // Scales alpha along with the colour channels and does not clamp, so halving a colour also
  // halves its opacity.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  static Color Lerp(Color a, Color b, float t);
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so a point on the shared edge of two adjoining rectangles is
  // in both: (10, 5) lies in a 10 by 10 rectangle at x = 0 and in another at x = 10. A negative
  // width or height contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// Expects lo <= hi. NaN fails both comparisons and passes through unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Extrapolates outside 0..1: from 0 to 10 with t = 1.5 gives 15, where Lerp stops at 10.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Ping-pong of t between 0 and length.
float PingPong(float t, float length);
// Wraps t into 0..length, and returns 0 when length is zero or negative.
float Repeat(float t, float length);
// Shortest signed difference between two angles in degrees, -180..180.
float DeltaAngle(float current, float target);
float MoveTowards(float current, float target, float maxDelta);
// Turns the shorter way and does not wrap the result: from 350 towards 10 by at most 15 gives 365.
// Within maxDelta it returns `target` as passed in.
float MoveTowardsAngle(float current, float target, float maxDelta);
// The result can leave 0..360 as well: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t);
// Eases towards the target over roughly smoothTime. The caller keeps `velocity` between calls and
// passes the same variable each step, since the next step continues from it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
// The tolerance grows with the larger magnitude: 0.000001 for values up to 1, but about 0.001 near
// 1000.
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-6f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b))); }
}  // namespace Mathf

}  // namespace dh

namespace dh {
struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  // The distance is in world units only while `direction` has unit length; it is not normalized
  // here. A negative distance gives a point behind the origin.
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
}  // namespace dh
