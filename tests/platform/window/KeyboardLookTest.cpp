// The arrow keys drag the look area with a finger of their own.
#include <SDL.h>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "core/Input.h"
#include "window/KeyboardLook.h"

using namespace dhtest;

namespace {

// Queues one key event for the window to read on its next Frame. SDL copies the event, so a local
// is enough, and the braces zero the fields the test doesn't set.
void Key(SDL_Scancode sc, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  SDL_PushEvent(&e);
}

Json Canvas(std::vector<Json> children) {
  return {{"name", "Canvas"},
          {"components", Json::array({{{"type", "Canvas"}}})},
          {"children", children}};
}

Json Area(const char* name, std::vector<float> anchorMin, std::vector<float> anchorMax,
          float alpha) {
  // With a zero sizeDelta the rectangle is exactly the span between its anchors: 0.4 to 0.6 of the
  // 160-pixel width puts the button at x 64 to 96.
  return {{"name", name},
          {"components", Json::array({{{"type", "RectTransform"},
                                       {"anchorMin", anchorMin},
                                       {"anchorMax", anchorMax},
                                       {"sizeDelta", {0, 0}}},
                                      {{"type", "Image"}, {"color", {1, 1, 1, alpha}}}})}};
}

TEST(KeyboardLook, ArrowsDragTheLookAreaAndLiftWhenReleased) {
  dh::WindowOptions o = WindowWorld::Small();
  // Must match the name of the scene object below, since the window is told its look area by name.
  o.lookArea = "TouchField";
  WindowWorld ww(o);
  if (!ww.opened) GTEST_SKIP() << "no offscreen GL here";
  // The look area fills the screen; a button covers its middle.
  ww.Load(Json::array({CameraAt("cam", {0, 0, -3}, {0, 0, 0}),
                       Canvas({Area("TouchField", {0, 0}, {1, 1}, 0),
                               Area("Button", {0.4f, 0.4f}, {0.6f, 0.6f}, 1)})}));
  const dh::Input& in = ww.world.input();

  Key(SDL_SCANCODE_RIGHT, true);
  ASSERT_TRUE(ww.window.Frame());  // the key arrives; the finger goes down for the next frame
  ASSERT_TRUE(ww.window.Frame());
  ASSERT_EQ(in.touchCount(), 1);
  const dh::Vec2 pressed = in.GetTouch(0).position;
  // 160 * 0.6 = 96 is the button's right edge, so a finger beyond it starts on the uncovered part
  // of the look area.
  EXPECT_GT(pressed.x, WindowWorld::kWidth * 0.6f) << "pressed beside the button, on the look area";
  EXPECT_FALSE(in.GetKey(dh::Key::Right)) << "the arrows are the look's, not keys";
  // The key is still held, so these frames must move the same finger right while its height stays
  // put.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ww.window.Frame());
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_GT(in.GetTouch(0).position.x, pressed.x);
  EXPECT_FLOAT_EQ(in.GetTouch(0).position.y, pressed.y);

  Key(SDL_SCANCODE_RIGHT, false);
  // Lifting mirrors pressing: one frame for the key event to arrive, a second for the touch to be
  // gone from the input.
  ASSERT_TRUE(ww.window.Frame());
  ASSERT_TRUE(ww.window.Frame());
  EXPECT_EQ(in.touchCount(), 0);
}

// The default options name no look area, so the same two frames must end with a held key and no
// finger.
TEST(KeyboardLook, WithoutALookAreaTheArrowsArePlainKeys) {
  WindowWorld ww;
  if (!ww.opened) GTEST_SKIP() << "no offscreen GL here";
  ww.Load(Json::array({CameraAt("cam", {0, 0, -3}, {0, 0, 0})}));
  Key(SDL_SCANCODE_LEFT, true);
  ASSERT_TRUE(ww.window.Frame());
  ASSERT_TRUE(ww.window.Frame());
  EXPECT_TRUE(ww.world.input().GetKey(dh::Key::Left));
  EXPECT_EQ(ww.world.input().touchCount(), 0);
}

}  // namespace
