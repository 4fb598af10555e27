// A game pad through SDL's game controller API, played by SDL's own virtual joystick: its
// buttons are the game's keys, its left stick walks and its right stick drags the look area
// as the arrows do.
#include <SDL.h>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "core/Input.h"
#include "window/SdlInput.h"

using namespace dhtest;

namespace {

Json LookArea() {
  return {{"name", "Canvas"},
          {"components", Json::array({{{"type", "Canvas"}}})},
          {"children",
           Json::array({{{"name", "TouchField"},
                         {"components", Json::array({{{"type", "RectTransform"},
                                                      {"anchorMin", {0, 0}},
                                                      {"anchorMax", {1, 1}},
                                                      {"sizeDelta", {0, 0}}},
                                                     {{"type", "Image"},
                                                      {"color", {1, 1, 1, 0}}}})}}})}};
}

class GamePad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The offscreen window never has the keyboard focus, and SDL drops pad input of an
    // unfocused window unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    dh::WindowOptions o = WindowWorld::Small();
    o.lookArea = "TouchField";
    ww = std::make_unique<WindowWorld>(o);
    if (!ww->opened) GTEST_SKIP() << "no offscreen GL here";
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) GTEST_SKIP() << "no game controller subsystem";
    ww->Load(Json::array({CameraAt("cam", {0, 0, -3}, {0, 0, 0}), LookArea()}));
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    ASSERT_TRUE(ww->window.Frame());  // the pad is announced and opened
  }
  void TearDown() override {
    if (stick) SDL_JoystickClose(stick);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(ww->window.Frame());
  }

  std::unique_ptr<WindowWorld> ww;
  int device = -1;
  SDL_Joystick* stick = nullptr;
};

TEST_F(GamePad, ButtonsAreTheGameKeysAndTheTriggerFires) {
  const dh::Input& in = ww->world.input();
  EXPECT_FALSE(in.padUsed());
  const std::vector<std::pair<SDL_GameControllerButton, dh::Key>> buttons = {
      {SDL_CONTROLLER_BUTTON_A, dh::Key::E},
      {SDL_CONTROLLER_BUTTON_B, dh::Key::Q},
      {SDL_CONTROLLER_BUTTON_Y, dh::Key::C},
      {SDL_CONTROLLER_BUTTON_X, dh::Key::H},
      {SDL_CONTROLLER_BUTTON_START, dh::Key::Escape}};
  for (auto [button, key] : buttons) {
    SDL_JoystickSetVirtualButton(stick, button, 1);
    Frames(1);
    EXPECT_TRUE(in.GetKeyDown(key)) << static_cast<int>(key);
    SDL_JoystickSetVirtualButton(stick, button, 0);
    Frames(1);
    EXPECT_FALSE(in.GetKey(key)) << static_cast<int>(key);
  }
  EXPECT_TRUE(in.padUsed());

  // A virtual pad's raw trigger spans the whole axis; the controller API reads -32768 as
  // released and -20000 as a fifth pulled.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -20000);  // a light touch
  Frames(1);
  EXPECT_FALSE(in.GetKey(dh::Key::F));
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Frames(1);
  EXPECT_TRUE(in.GetKeyDown(dh::Key::F));
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  Frames(1);
  EXPECT_FALSE(in.GetKey(dh::Key::F));
}

TEST_F(GamePad, LeftStickWalksWithADeadZoneAndRightStickDragsTheLookArea) {
  const dh::Input& in = ww->world.input();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 5000);  // resting off centre
  Frames(1);
  EXPECT_EQ(in.padLeft().x, 0.0f);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  Frames(1);
  EXPECT_NEAR(in.padLeft().x, 1.0f, 1e-4);
  EXPECT_NEAR(in.padLeft().y, 1.0f, 1e-4) << "up on the stick is forward";
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
  Frames(1);
  EXPECT_EQ(in.padLeft().x, 0.0f);
  EXPECT_EQ(in.touchCount(), 0);

  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  Frames(2);  // the look finger goes down, then moves
  ASSERT_EQ(in.touchCount(), 1);
  const float pressed = in.GetTouch(0).position.x;
  Frames(3);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_GT(in.GetTouch(0).position.x, pressed) << "right on the stick drags right";
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 0);
  Frames(2);
  EXPECT_EQ(in.touchCount(), 0) << "the finger lifts when the stick is let go";
}

}  // namespace
