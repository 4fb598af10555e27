#include <algorithm>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "physics/Rigidbody.h"

namespace worldtest {
namespace {

struct Spread {
  float width = 0;    // largest horizontal distance of a piece from the middle
  float highest = 0;  // top-most piece centre
};

Spread Measure(dh::GameObject& root, Vec3 middle) {
  std::vector<dh::Rigidbody*> pieces;
  root.GetComponentsInChildren(pieces);
  Spread s;
  s.highest = -1e9f;
  for (dh::Rigidbody* p : pieces) {
    Vec3 d = p->transform().position() - middle;
    d.y = 0;
    s.width = std::max(s.width, d.magnitude());
    s.highest = std::max(s.highest, p->transform().position().y);
  }
  return s;
}

TEST_F(WorldTest, TheBrokenPiecesFallApartOntoTheFloor) {
  for (const char* prefab : {"WallEmu", "BoxEmu", "BochkaEmu"}) {
    SCOPED_TRACE(prefab);
    Load("room", Json::array({Prop("Floor", {0, -0.5f, 0}, {30, 1, 30}, Json::array())}));
    const Vec3 at{0, 1.5f, 0};
    dh::GameObject* pieces = world.Instantiate(prefab, at, dh::Quat::identity());
    ASSERT_NE(pieces, nullptr);
    std::vector<dh::Rigidbody*> bodies;
    pieces->GetComponentsInChildren(bodies);
    EXPECT_GE(bodies.size(), 8u);
    const Spread before = Measure(*pieces, at);
    StepSeconds(3);
    const Spread after = Measure(*pieces, at);
    EXPECT_GT(after.width, before.width + 0.5f);  // scattered, not standing in shape
    EXPECT_LT(after.highest, 0.8f);               // all of them down on the floor
    EXPECT_GT(after.highest, 0.0f);               // and none through it
  }
}

}  // namespace
}  // namespace worldtest
