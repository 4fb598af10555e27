/*
 * Checks the world-space triangles that colliders hand out, which bodies count as moving, and
 * trigger callbacks across a scene change. Surfaces arrive as a flat vertex list, three entries to
 * a triangle, and the first test clears its one list between shapes. Only the scene test steps the
 * world; the others read colliders straight after building them.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"

using namespace dh;

namespace dhtest {
namespace {

// Every triangle faces away from `inside` and lies within `radius` of it.
void ExpectClosedAround(const std::vector<Vec3>& tri, Vec3 inside, float radius, const char* what) {
  ASSERT_EQ(tri.size() % 3, 0u) << what;
  ASSERT_FALSE(tri.empty()) << what;
  for (size_t i = 0; i < tri.size(); i += 3) {
    // The edge order sets the sign of n, so it points outward only when the winding is right. A
    // triangle without area gives zero and fails the strict comparison below.
    const Vec3 n = Vec3::Cross(tri[i + 1] - tri[i], tri[i + 2] - tri[i]);
    const Vec3 mid = (tri[i] + tri[i + 1] + tri[i + 2]) / 3.0f;
    EXPECT_GT(Vec3::Dot(n, mid - inside), 0) << what << " triangle " << i / 3;
    EXPECT_LE(Vec3::Distance(mid, inside), radius + 1e-4f) << what;
  }
}

TEST_F(PhysicsTest, CollidersGiveTheirSurfaceAsOutwardTriangles) {
  BoxCollider* box = Box("box", {1, 2, 3}, {2, 1, 4});
  box->transform().SetRotation(Quat::Euler(0, 30, 0));
  std::vector<Vec3> tri;
  box->GetWorldTriangles(tri);
  EXPECT_EQ(tri.size(), 36u);
  // Half extents 1, 0.5 and 2 put a corner about 2.29 from the centre, and turning the box about
  // that centre leaves this unchanged.
  ExpectClosedAround(tri, {1, 2, 3}, std::sqrt(1 + 0.25f + 4), "box");

  tri.clear();
  GameObject* pillar = Make("pillar", {0, 0, 0});
  auto* capsule = pillar->AddComponent<CapsuleCollider>();
  capsule->SetCenter({0, 1, 0});
  capsule->SetRadius(0.5f);
  // The height includes both caps: centre 1 plus half of 3 puts the top at 2.5.
  capsule->SetHeight(3);
  capsule->GetWorldTriangles(tri);
  ExpectClosedAround(tri, {0, 1, 0}, 1.5f, "capsule");
  float top = -1;
  for (const Vec3& v : tri) top = std::max(top, v.y);
  EXPECT_NEAR(top, 2.5f, 1e-4f);

  tri.clear();
  GameObject* slab = Make("slab", {0, -1, 0});
  slab->transform().SetLocalScale({2, 1, 3});
  slab->AddComponent<MeshCollider>()->SetMesh("plane");
  Physics::AppendSolidTriangles(*slab, tri);
  ASSERT_FALSE(tri.empty());
  float maxX = 0, maxZ = 0;
  for (size_t i = 0; i < tri.size(); i += 3) {
    EXPECT_GT(Vec3::Cross(tri[i + 1] - tri[i], tri[i + 2] - tri[i]).y, 0) << "a floor faces up";
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(tri[i + k].y, -1, 1e-5f);
      maxX = std::max(maxX, tri[i + k].x);
      maxZ = std::max(maxZ, tri[i + k].z);
    }
  }
  // The scale multiplies a half size of 5: 5 * 2 = 10 along x, 5 * 3 = 15 along z.
  EXPECT_NEAR(maxX, 10, 1e-4f);
  EXPECT_NEAR(maxZ, 15, 1e-4f);
}

TEST_F(PhysicsTest, OnlyStaticSolidsShapeTheNavmesh) {
  BoxCollider* wall = Box("wall", {0, 1, 0}, {1, 2, 1});
  wall->gameObject().AddComponent<BoxCollider>()->SetTrigger(true);  // a trigger beside it
  GameObject* crate = Make("crate", {3, 0, 0});
  crate->AddComponent<BoxCollider>();
  crate->AddComponent<Rigidbody>();
  std::vector<Vec3> tri;
  Physics::AppendSolidTriangles(wall->gameObject(), tri);
  EXPECT_EQ(tri.size(), 36u) << "the wall's box only, not its trigger";
  EXPECT_FALSE(Physics::IsOnMovingBody(wall->gameObject()));
  EXPECT_TRUE(Physics::IsOnMovingBody(*crate));
}

TEST_F(PhysicsTest, ASceneChangeReportsNothingAndTheNextSceneWorks) {
  const char* level = R"({"objects": [
    {"name": "zone", "position": [0, 1, 0],
     "components": [{"type": "BoxCollider", "size": [4, 2, 4], "isTrigger": true},
                                                           {"type": "PhysicsLog"}]}]})";
  // Both scenes hold the same zone, so their log lines read alike; only the clear between the
  // loads separates the first zone's events from the second's.
  world.scenes().AddScene("a", Json::parse(level));
  world.scenes().AddScene("b", Json::parse(level));
  world.scenes().LoadScene("a");
  Steps(1);
  // A mover that survives scene changes, standing in the zone.
  GameObject* keeper = Make("keeper", {0, 1, 0});
  keeper->AddComponent<SphereCollider>()->SetRadius(0.3f);
  keeper->AddComponent<Rigidbody>()->SetKinematic(true);
  keeper->AddComponent<PhysicsLog>();
  world.DontDestroyOnLoad(keeper);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"zone.enter:keeper", "keeper.enter:zone"}));
  log.clear();
  world.scenes().LoadScene("b");
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"zone.enter:keeper", "keeper.enter:zone"}))
      << "no exit from the unloaded scene; the new zone reports as usual";
}

}  // namespace
}  // namespace dhtest
