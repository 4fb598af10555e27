/*
 * Drives simulated mouse and touch input through the physics world and checks which object hears
 * the press and the release. The fixture puts a tagged main camera at height 1 and a cube straight
 * ahead of it whose PhysicsLog component records the events. Tests queue a press or release, run a
 * step so that it is delivered, and then compare the log, whose order matters.
 */
#include "PhysicsFixture.h"
#include "core/Input.h"
#include "core/Layers.h"
#include "render/Camera.h"

using namespace dh;

namespace dhtest {
namespace {

struct TapTest : PhysicsTest {
  TapTest() {
    GameObject* cam = Make("camera", {0, 1, 0});
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    cube = Box("cube", {0, 1, 2}, {1, 1, 1});
    cube->gameObject().AddComponent<PhysicsLog>();
  }
  const Vec2 centre{640, 360};  // straight ahead
  const Vec2 sky{640, 700};     // well above the cube
  Camera* camera = nullptr;
  BoxCollider* cube = nullptr;
};

TEST_F(TapTest, ATapOnTheCubeReachesItsDownAndUp) {
  world.input().MouseDown(centre);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"cube.down"}));
  world.input().MouseUp(centre);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"cube.down", "cube.up"}));
}

TEST_F(TapTest, TheReleaseGoesToThePressedObjectWhereverThePointerIs) {
  const int id = world.input().TouchDown(centre);
  Steps(1);
  world.input().TouchMove(id, sky);
  Steps(1);
  world.input().TouchUp(id);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"cube.down", "cube.up"}));
}

TEST_F(TapTest, ATapOnEmptySkyReachesNothing) {
  world.input().MouseDown(sky);
  Steps(1);
  world.input().MouseUp(centre);  // released over the cube: it was not pressed there
  Steps(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(TapTest, EachPointerIsTrackedOnItsOwn) {
  Box("other", {3, 1, 4}, {1, 1, 1})->gameObject().AddComponent<PhysicsLog>();
  // Projecting the box's own centre gives the pixel to touch, so the test holds whatever field of
  // view the camera has.
  const Vec3 onScreen = camera->WorldToScreenPoint({3, 1, 4});
  const Vec2 other(onScreen.x, onScreen.y);
  const int thumb = world.input().TouchDown(other);
  Steps(1);
  // The mouse goes down while the thumb still holds the other box, so the two presses overlap and
  // each release must find its own object.
  world.input().MouseDown(centre);
  Steps(1);
  world.input().TouchUp(thumb);
  Steps(1);
  world.input().MouseUp(sky);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"other.down", "cube.down", "other.up", "cube.up"}));
}

TEST_F(TapTest, TriggersAndIgnoreRaycastDoNotBlockAndTheCameraMustBeThere) {
  // Both boxes sit between the camera at z 0 and the cube at z 2, so either would take the tap if
  // the pick counted it.
  Box("zone", {0, 1, 1}, {3, 3, 0.5f}, true);
  Box("glass", {0, 1, 1.2f}, {3, 3, 0.1f})->gameObject().SetLayer(Layer::IgnoreRaycast);
  world.input().MouseDown(centre);
  // Press and release arrive within one step here, and both must still be delivered, in that
  // order.
  world.input().MouseUp(centre);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"cube.down", "cube.up"}));
  log.clear();
  camera->SetEnabled(false);
  world.input().MouseDown(centre);
  Steps(1);
  world.input().MouseUp(centre);
  Steps(1);
  EXPECT_TRUE(log.empty());
}

}  // namespace

}  // namespace dhtest
