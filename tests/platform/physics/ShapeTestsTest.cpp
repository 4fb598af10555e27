// The exact sweeps casts use, checked by geometry (touching where they say, apart just
// before) and against Bullet's general sweep, which stops within a few millimetres.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <functional>
#include <random>

#include "physics/ShapeTests.h"

namespace {

using namespace dh;

struct Closest : btCollisionWorld::ConvexResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// Bullet's answer for `shape` swept from a to b against `other` at `pose`: fraction or -1.
btScalar BulletSweep(const btConvexShape& shape, btVector3 a, btVector3 b, btCollisionShape& other,
                     const btTransform& pose) {
  btCollisionObject obj;
  obj.setCollisionShape(&other);
  obj.setWorldTransform(pose);
  Closest cb;
  btCollisionWorld::objectQuerySingle(&shape, btTransform(btQuaternion::getIdentity(), a),
                                      btTransform(btQuaternion::getIdentity(), b), &obj, &other,
                                      pose, cb, 0);
  return cb.hasHit() ? cb.m_closestHitFraction : -1;
}

struct Rng {
  std::mt19937 gen{20240601};
  float operator()(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(gen);
  }
  btVector3 Vec(float r) { return {(*this)(-r, r), (*this)(-r, r), (*this)(-r, r)}; }
};

// One random sweep: `gap(c)` is how far the swept shape centred at c is from the obstacle
// (its surface distance minus the sweep's radius: 0 when touching).
struct Case {
  btVector3 from, dir;
  btScalar length;
  std::function<btScalar(const btVector3&)> gap;
};

// Checks an exact answer against the geometry and Bullet's fraction `bullet` (or -1).
void Check(const Case& c, bool exact, btScalar t, btScalar bullet, int i, int& hits) {
  if (exact) {
    ++hits;
    EXPECT_NEAR(c.gap(c.from + c.dir * t), 0, 1e-3f) << "touching at its t, case " << i;
    if (t > 0.01f) {
      EXPECT_GT(c.gap(c.from + c.dir * (t - 0.01f)), 0) << "apart just before, case " << i;
    }
    ASSERT_GE(bullet, 0) << "Bullet finds it too, case " << i;
    EXPECT_NEAR(t, bullet * c.length, 1e-2f) << "case " << i;
  } else if (bullet >= 0) {
    // Bullet calls a near miss a hit; a real miss stays apart where Bullet stops.
    EXPECT_GT(c.gap(c.from + c.dir * (bullet * c.length)), -2e-3f)
        << "a miss Bullet hits, case " << i;
  }
}

TEST(ExactSweeps, SphereAgainstTurnedBoxes) {
  Rng rng;
  int hits = 0;
  for (int i = 0; i < 300; ++i) {
    const btVector3 half(rng(0.1f, 2), rng(0.1f, 2), rng(0.1f, 2));
    const btTransform pose(btQuaternion(rng.Vec(1).normalized(), rng(0, 3.1f)), rng.Vec(1));
    const btScalar radius = rng(0.05f, 0.8f);
    const btVector3 from = pose.getOrigin() + rng.Vec(1).normalized() * rng(3.5f, 6);
    const btVector3 to = pose.getOrigin() + rng.Vec(1.5f);
    Case c{from, (to - from).normalized(), (to - from).length() * 1.5f,
           [&](const btVector3& p) { return shapetest::PointBoxDistance(p, pose, half) - radius; }};
    btScalar t;
    btVector3 n, p;
    const bool exact =
        shapetest::SweepSphereBox(c.from, c.dir, radius, pose, half, c.length, t, n, p);
    btBoxShape box(half);
    box.setMargin(1e-4f);
    btSphereShape sphere(radius);
    Check(c, exact, t, BulletSweep(sphere, c.from, c.from + c.dir * c.length, box, pose), i, hits);
    if (exact) {
      EXPECT_NEAR(shapetest::PointBoxDistance(p, pose, half), 0, 1e-3f)
          << "the point lies on the box, case " << i;
      EXPECT_NEAR((c.from + c.dir * t - p).length(), radius, 1e-3f)
          << "the sphere touches it there, case " << i;
      EXPECT_LT(n.dot(c.dir), 0) << i;
    }
  }
  EXPECT_GT(hits, 150);
}

TEST(ExactSweeps, UprightCapsuleAgainstUprightBoxesAndSpheres) {
  Rng rng;
  int boxHits = 0, ballHits = 0;
  for (int i = 0; i < 300; ++i) {
    const btScalar radius = rng(0.2f, 0.6f), cylinder = rng(0.1f, 1.5f);
    const btVector3 half(rng(0.1f, 2), rng(0.1f, 2), rng(0.1f, 2));
    const btTransform pose(btQuaternion(btVector3(0, 1, 0), rng(0, 3.1f)), rng.Vec(1));
    const btScalar ballRadius = rng(0.1f, 1);
    const btVector3 from = pose.getOrigin() + rng.Vec(1).normalized() * rng(4.5f, 7);
    const btVector3 to = pose.getOrigin() + rng.Vec(1.5f);
    const btVector3 lift(0, cylinder * 0.5f, 0);
    // Surface distance of the capsule's straight part, sampled finely along it.
    auto along = [&](const btVector3& centre, const std::function<btScalar(const btVector3&)>& d) {
      btScalar best = BT_LARGE_FLOAT;
      for (int k = 0; k <= 400; ++k)
        best = std::min(best, d(centre - lift + lift * (2 * k / 400.0f)));
      return best - radius;
    };
    Case box{from, (to - from).normalized(), (to - from).length() * 1.5f, [&](const btVector3& c) {
               return along(c, [&](const btVector3& q) {
                 return shapetest::PointBoxDistance(q, pose, half);
               });
             }};
    Case ball{from, box.dir, box.length, [&](const btVector3& c) {
                return along(c, [&](const btVector3& q) {
                  return (q - pose.getOrigin()).length() - ballRadius;
                });
              }};
    btCapsuleShape capsule(radius, cylinder);
    btScalar t;
    btVector3 n, p;
    bool exact =
        shapetest::SweepSphereBox(from, box.dir, radius, pose, half + lift, box.length, t, n, p);
    btBoxShape boxShape(half);
    boxShape.setMargin(1e-4f);
    Check(box, exact, t, BulletSweep(capsule, from, from + box.dir * box.length, boxShape, pose), i,
          boxHits);
    exact =
        shapetest::SweepSphereCapsule(from, ball.dir, radius, pose.getOrigin() - lift,
                                      pose.getOrigin() + lift, ballRadius, ball.length, t, n, p);
    btSphereShape ballShape(ballRadius);
    Check(ball, exact, t,
          BulletSweep(capsule, from, from + ball.dir * ball.length, ballShape, pose), i, ballHits);
  }
  EXPECT_GT(boxHits, 150);
  EXPECT_GT(ballHits, 100);
}

TEST(ExactSweeps, StartingInContactMovingInHitsAtOnceMovingOutNever) {
  const btTransform pose = btTransform::getIdentity();
  const btVector3 half(1, 1, 1);
  btScalar t;
  btVector3 n, p;
  // Resting on the top face, 0.1 inside the sphere's reach.
  ASSERT_TRUE(shapetest::SweepSphereBox({0, 1.4f, 0}, {0, -1, 0}, 0.5f, pose, half, 1, t, n, p));
  EXPECT_EQ(t, 0);
  EXPECT_NEAR(n.y(), 1, 1e-6f);
  EXPECT_FALSE(shapetest::SweepSphereBox({0, 1.4f, 0}, {0, 1, 0}, 0.5f, pose, half, 1, t, n, p));
  EXPECT_FALSE(shapetest::SweepSphereBox({0, 1.4f, 0}, {1, 0, 0}, 0.5f, pose, half, 1, t, n, p))
      << "sliding along";
  EXPECT_FALSE(shapetest::SweepSphereCapsule({0, 0.9f, 0}, {0, 1, 0}, 0.5f, {0, 0, 0}, {0, 0, 0},
                                             0.5f, 1, t, n, p));
  ASSERT_TRUE(shapetest::SweepSphereCapsule({0, 0.9f, 0}, {0, -1, 0}, 0.5f, {0, 0, 0}, {0, 0, 0},
                                            0.5f, 1, t, n, p));
  EXPECT_EQ(t, 0);
}

}  // namespace
