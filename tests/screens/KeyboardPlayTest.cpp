// The start of chapter 1 on the keyboard, through the window's SDL event pump: walk to the
// wrench with WASD (the arrows' look drag aiming the view), take it with E under the centre
// dot, drop it with Q.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ScreenFixture.h"
#include "core/GameObject.h"
#include "nav/Navigation.h"
#include "nav/NavMeshPath.h"
#include "player/KeyboardPlay.h"
#include "render/Camera.h"
#include "state/VariblesGlobal.h"
#include "ui/KeyActions.h"
#include "window/KeyboardLook.h"

using duskhouse::VariblesGlobal;
using screentest::GameScreen;

namespace {

constexpr float kPi = 3.14159265f;

float Wrap(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  return a;
}

float Clamp1(float v) { return v > 1 ? 1 : (v < -1 ? -1 : v); }

// Keys as a player's fingers hold them, sent as SDL events and pumped by the window.
class Keys {
 public:
  void Hold(SDL_Scancode sc, bool down) {
    if (held_[sc] == down) return;
    held_[sc] = down;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
  }
  void ReleaseAll() {
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) Hold(static_cast<SDL_Scancode>(sc), false);
  }

 private:
  bool held_[SDL_NUM_SCANCODES] = {};
};

class KeyboardRun {
 public:
  explicit KeyboardRun(GameScreen& s) : s_(s), look_(*s.world) {
    look_.SetLookArea("TouchField");
  }
  void Frame(dh::Vec2 lookDir = {}) {
    ASSERT_TRUE(s_.window->PumpEvents());
    look_.Update(lookDir, GameScreen::kStep);
    s_.world->step(GameScreen::kStep);
  }
  Keys keys;

 private:
  GameScreen& s_;
  dh::KeyboardLook look_;
};

TEST(KeyboardPlay, ChapterOneStartWrenchWalkedToTakenWithEDroppedWithQ) {
  GameScreen s;
  if (!s.opened) GTEST_SKIP() << "no offscreen GL here";
  duskhouse::InstallKeyboardPlay(*s.world);
  ASSERT_TRUE(s.Load("game"));
  s.Run(2.5f);  // the opening
  dh::GameObject* player = s.world->Find("FPSController");
  dh::GameObject* wrench = s.world->Find("gm_wrench01");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(wrench, nullptr);
  KeyboardRun run(s);

  // Walk: along the navmesh's path, the view turned towards the next corner by the look drag,
  // W held while facing it (as a player picks his way with the keys).
  const dh::Navigation* nav = s.world->Get<dh::Navigation>();
  ASSERT_NE(nav, nullptr);
  dh::NavMeshPath path;
  ASSERT_TRUE(nav->CalculatePath(player->transform().position(), wrench->transform().position(),
                                 path));
  std::vector<dh::Vec3> corners(path.corners().begin(), path.corners().end());
  ASSERT_FALSE(corners.empty());
  size_t next = 1;
  bool near = false;
  for (int i = 0; i < 60 * 40 && !near; ++i) {
    dh::Camera* cam = dh::Camera::main(*s.world);
    ASSERT_NE(cam, nullptr);
    const dh::Vec3 me = player->transform().position();
    const dh::Vec3 w = wrench->transform().position();
    near = std::hypot(w.x - me.x, w.z - me.z) < 1.6f;
    while (next + 1 < corners.size() &&
           std::hypot(corners[next].x - me.x, corners[next].z - me.z) < 0.4f)
      ++next;
    const dh::Vec3 goal = next < corners.size() ? corners[next] : w;
    const dh::Vec3 f = cam->transform().forward();
    const float yawError =
        Wrap(std::atan2(goal.x - me.x, goal.z - me.z) - std::atan2(f.x, f.z));
    run.keys.Hold(SDL_SCANCODE_W, !near && std::fabs(yawError) < 0.35f);
    run.Frame({Clamp1(yawError * 3), 0});
  }
  run.keys.ReleaseAll();
  ASSERT_TRUE(near) << "the walk did not reach the wrench";

  // Aim the dot at it, then E.
  for (int i = 0; i < 60 * 4; ++i) {
    dh::Camera* cam = dh::Camera::main(*s.world);
    const dh::Vec3 eye = cam->transform().position();
    const dh::Vec3 to = wrench->transform().position() - eye;
    const dh::Vec3 f = cam->transform().forward();
    const float yawError = Wrap(std::atan2(to.x, to.z) - std::atan2(f.x, f.z));
    const float pitchError =
        std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) -
        std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z));
    if (std::fabs(yawError) < 0.03f && std::fabs(pitchError) < 0.03f) break;
    run.Frame({Clamp1(yawError * 3), Clamp1(pitchError * 3)});
  }
  run.Frame();
  run.keys.Hold(SDL_SCANCODE_E, true);
  for (int i = 0; i < 4; ++i) run.Frame();
  run.keys.Hold(SDL_SCANCODE_E, false);
  for (int i = 0; i < 10; ++i) run.Frame();
  EXPECT_EQ(VariblesGlobal::SelectObject, "wrench01");
  EXPECT_FALSE(wrench->activeSelf()) << "the wrench is in hand, not on the floor";
  const dh::KeyActions* keys = s.world->Get<dh::KeyActions>();
  ASSERT_NE(keys, nullptr);
  EXPECT_TRUE(keys->dotShown());

  run.keys.Hold(SDL_SCANCODE_Q, true);
  run.Frame();
  run.keys.Hold(SDL_SCANCODE_Q, false);
  for (int i = 0; i < 10; ++i) run.Frame();
  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  EXPECT_TRUE(wrench->activeSelf()) << "dropped back into the world";
}

}  // namespace
