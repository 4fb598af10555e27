/*
 * Checks quaternion, matrix and angle helpers against known results and by undoing their own
 * conversions. Vectors are compared per component with a small tolerance, since the rotations go
 * through float arithmetic. Together the cases pin the conventions: degrees, y up, and roll before
 * pitch before yaw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/Quat.h"

using namespace dh;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Quat, YawHasSinHalfAngleInY) {
  // At 200 the half angle is 100 degrees, so w is negative. Flipping the quaternion's sign would
  // keep the rotation but fail here.
  for (float a : {0.0f, 30.0f, 90.0f, 135.0f, 200.0f, -45.0f}) {
    Quat q = Quat::Euler(0, a, 0);
    EXPECT_NEAR(q.y, std::sin(a * Mathf::Deg2Rad / 2), 1e-6f) << a;
  }
}

TEST(Quat, NinetyDegreeYawTurnsForwardToRight) {
  Quat q = Quat::Euler(0, 90, 0);
  ExpectNear(q * Vec3::forward(), Vec3::right());
  ExpectNear(q * Vec3::right(), Vec3::back());
}

TEST(Quat, EulerRoundTripsThroughTable) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {45, 270, 0}, {350, 5, 12}, {80, 190, 300}, {0, 359, 0}, {30, 0, 90}};
  for (Vec3 e : cases) {
    Vec3 back = Quat::Euler(e).eulerAngles();
    // Compare as rotations (angle sets can differ at the poles).
    EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0.01f) << e.x << "," << e.y << "," << e.z;
    // Needs the same angles back, not just the same rotation: a pitch of 350 must not return as
    // -10.
    ExpectNear(back, e, 0.01f);
  }
}

TEST(Quat, EulerAppliesRollThenPitchThenYaw) {
  // Roll 90 then yaw 90: up goes to -X by roll, then to +Z by yaw.
  Quat q = Quat::Euler(0, 90, 90);
  ExpectNear(q * Vec3::up(), Vec3{0, 0, 1});
  // Pitch positive looks down (forward tips towards -Y).
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::forward(), Vec3::down());
}

TEST(Quat, LookRotationPointsForward) {
  const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0.2f, -0.9f, 0.1f}};
  for (Vec3 d : dirs) {
    Quat q = Quat::LookRotation(d);
    ExpectNear(q * Vec3::forward(), d.normalized());
    EXPECT_NEAR((q * Vec3::right()).y, 0, 1e-4f);  // no roll
  }
}

TEST(Quat, SlerpHalfway) {
  Quat a = Quat::Euler(0, 0, 0), b = Quat::Euler(0, 90, 0);
  EXPECT_NEAR(Quat::Slerp(a, b, 0.5f).eulerAngles().y, 45, 1e-3f);
  EXPECT_NEAR(Quat::Slerp(a, b, 2.0f).eulerAngles().y, 90, 1e-3f);  // clamped
}

TEST(Mat4, InverseUndoesTrs) {
  Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 2, 2});
  ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint({4, 5, 6})), {4, 5, 6});
}

TEST(Mathf, DeltaAngleAndPingPong) {
  // 10 - 350 is -340, which wraps by 360 to 20.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  // Rises to 2, then falls back by the remaining 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
}
