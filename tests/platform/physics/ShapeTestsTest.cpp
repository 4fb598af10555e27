// The exact sweeps casts use, checked by geometry (touching where they say, apart just
// before) and against Bullet's general sweep, which stops within a few millimetres.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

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

// Bullet's GJK and EPA between two convex shapes: their distance, negative when overlapping.
btScalar BulletDistance(const btConvexShape& a, const btTransform& pa, const btConvexShape& b,
                        const btTransform& pb) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(&a, &b, &simplex, &epa);
  btGjkPairDetector::ClosestPointInput in;
  in.m_transformA = pa;
  in.m_transformB = pb;
  btPointCollector out;
  gjk.getClosestPoints(in, out, nullptr);
  return out.m_hasResult ? out.m_distance : BT_LARGE_FLOAT;
}

// The contact tests of sensing pairs: segment distances for spheres and capsules, the nearest
// point of a segment to a box for capsules against boxes (Bullet's box: its core grown by its
// margin), against Bullet's general answer over random poses, apart and overlapping.
TEST(NearPhase, CapsuleDistancesToCapsulesAndBoxesMatchBullets) {
  Rng rng;
  int overlapping = 0, apart = 0;
  for (int i = 0; i < 400; ++i) {
    const btScalar radius = rng(0.1f, 0.7f), cylinder = i % 4 == 0 ? 0 : rng(0.2f, 2);
    btTransform capsulePose(btQuaternion(rng.Vec(1).normalized(), rng(0, 3.1f)), rng.Vec(1.5f));
    const btVector3 axis = capsulePose.getBasis().getColumn(1) * (cylinder / 2);
    const btVector3 a = capsulePose.getOrigin() - axis, b = capsulePose.getOrigin() + axis;
    btCapsuleShape capsule(radius, cylinder);
    btSphereShape asSphere(radius);
    const btConvexShape& shape =
        cylinder > 0 ? static_cast<const btConvexShape&>(capsule) : asSphere;

    // Against a turned box of Bullet's default margin.
    const btVector3 half(rng(0.2f, 1.5f), rng(0.2f, 1.5f), rng(0.2f, 1.5f));
    btBoxShape box(half);
    const btTransform boxPose(btQuaternion(rng.Vec(1).normalized(), rng(0, 3.1f)), rng.Vec(0.5f));
    btVector3 onSegment;
    const btScalar core =
        shapetest::SegmentBoxClosest(a, b, boxPose, box.getHalfExtentsWithoutMargin(), onSegment);
    const btScalar ours = core - box.getMargin() - radius;
    const btScalar bullet = BulletDistance(shape, capsulePose, box, boxPose);
    ASSERT_LT(bullet, BT_LARGE_FLOAT);
    // Apart or just touching, the same distance; deeper in, EPA's depth is how far to push
    // the capsule out, where ours is how deep its core reaches: only the sign decides there.
    if (bullet > -0.02f) {
      EXPECT_NEAR(ours, bullet, 2e-3f) << "box case " << i;
    } else {
      EXPECT_LT(ours, 0) << "box case " << i;
    }
    (ours < 0 ? overlapping : apart)++;
    btVector3 surface, normal;
    shapetest::BoxSurfaceNearest(onSegment, boxPose, box.getHalfExtentsWithoutMargin(), surface,
                                 normal);
    EXPECT_NEAR(normal.length(), 1, 1e-4f);
    if (core > 0) {
      EXPECT_NEAR((onSegment - surface).length(), core, 1e-4f) << "box case " << i;
    }

    // Against another capsule.
    const btScalar r2 = rng(0.1f, 0.7f), c2 = rng(0.2f, 2);
    const btTransform pose2(btQuaternion(rng.Vec(1).normalized(), rng(0, 3.1f)), rng.Vec(1));
    const btVector3 axis2 = pose2.getBasis().getColumn(1) * (c2 / 2);
    btVector3 onFirst, onSecond;
    shapetest::SegmentSegmentClosest(a, b, pose2.getOrigin() - axis2, pose2.getOrigin() + axis2,
                                     onFirst, onSecond);
    btCapsuleShape other(r2, c2);
    const btScalar between = BulletDistance(shape, capsulePose, other, pose2);
    EXPECT_NEAR((onFirst - onSecond).length() - radius - r2, between, 2e-3f)
        << "capsule case " << i;
  }
  EXPECT_GT(overlapping, 40);
  EXPECT_GT(apart, 40);
}

}  // namespace
