// The window loop: focus and the game clock, SDL input into the engine's Input, resizes,
// screenshots and how a run ends.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "WindowTestSupport.h"
#include "core/Input.h"
#include "core/Log.h"

using namespace dhtest;

namespace {

// GTEST_SKIP returns from the function it stands in, so this works in a test body and needs a void
// return type. Inside a loop over cases it ends the whole test, not just the current round.
#define REQUIRE_WINDOW(ww) \
  if (!(ww).opened) GTEST_SKIP() << "no offscreen GL here"

// Queues a window event as if the platform had sent it. SDL_PushEvent copies the event, so the
// local may go out of scope, but nothing happens until the next Frame() takes it from the queue.
// The window id is filled in so that the event names this window.
void SendWindowEvent(const WindowWorld& ww, Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = ww.window.windowId();
  e.window.event = what;
  SDL_PushEvent(&e);
}

TEST(GameWindow, LosingFocusStopsGameTimeAndRegainingItResumes) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0})});
  ASSERT_TRUE(ww.window.Frame());
  const double running = ww.world.time().timeAsDouble();
  // The clock must have moved before the pause; otherwise a clock stuck at zero would also pass
  // the equality check below.
  EXPECT_GT(running, 0.0);

  SendWindowEvent(ww, SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(ww.window.Frame());
  EXPECT_TRUE(ww.window.paused());
  EXPECT_FALSE(ww.world.app().focused());
  // Read after the frame that handled the focus loss, so the comparison covers the three paused
  // frames and nothing that came before them.
  const double stopped = ww.world.time().timeAsDouble();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ww.window.Frame());
  // Exact equality is meant: a paused frame adds no time at all, not merely a small amount.
  EXPECT_EQ(ww.world.time().timeAsDouble(), stopped);

  SendWindowEvent(ww, SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(ww.window.Frame());
  EXPECT_FALSE(ww.window.paused());
  EXPECT_TRUE(ww.world.app().focused());
  // The frame that takes in FOCUS_GAINED already advances the clock; no extra frame is needed to
  // get going again.
  EXPECT_GT(ww.world.time().timeAsDouble(), stopped);
}

TEST(GameWindow, FocusLossPutsUpThePausedLineAndTheClockStays) {
  dh::WindowOptions o = WindowWorld::Small();
  o.pausedText = "已暂停";
  WindowWorld ww(o);
  REQUIRE_WINDOW(ww);
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0})});
  ASSERT_TRUE(ww.window.Frame());
  EXPECT_EQ(ww.world.gui().size(), 0u);

  SendWindowEvent(ww, SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(ww.window.Frame());
  const double stopped = ww.world.time().timeAsDouble();
  const int frame = ww.world.time().frameCount();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ww.window.Frame());
  EXPECT_EQ(ww.world.time().timeAsDouble(), stopped);
  // The frame count stands still as well as the time, so paused calls to Frame() return true
  // without counting as game frames.
  EXPECT_EQ(ww.world.time().frameCount(), frame);
  // Four paused frames have gone by and there is still one label, so the line must not pile up by
  // being added again on each of them.
  ASSERT_EQ(ww.world.gui().size(), 1u);
  EXPECT_STREQ(ww.world.gui()[0].text, "已暂停");
  // Checks the vertical middle of the label's rectangle, not its top edge: y plus half the height
  // has to fall within one pixel of half the window height.
  EXPECT_NEAR(ww.world.gui()[0].rect.y + ww.world.gui()[0].rect.height / 2, WindowWorld::kHeight / 2, 1);

  SendWindowEvent(ww, SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(ww.window.Frame());
  EXPECT_EQ(ww.world.gui().size(), 0u) << "gone with the first step back";
}

TEST(GameWindow, MinimisingPausesTooAndFocusLossLetsGoOfKeys) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0})});
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // The scancode is the one part of the keysym that is filled in, so the key lookup has to work
  // from it and not from the layout-dependent sym.
  key.key.keysym.scancode = SDL_SCANCODE_W;
  SDL_PushEvent(&key);
  ASSERT_TRUE(ww.window.Frame());
  EXPECT_TRUE(ww.world.input().GetKey(dh::Key::W));

  SendWindowEvent(ww, SDL_WINDOWEVENT_MINIMIZED);
  ASSERT_TRUE(ww.window.Frame());
  EXPECT_TRUE(ww.window.paused());
  // These three events are handled by a single Frame(). The window ends up focused, so the focus
  // loss in between can be noticed only if it is acted on event by event. No SDL_KEYUP is sent for
  // W, which means the release has to come from the window itself.
  SendWindowEvent(ww, SDL_WINDOWEVENT_RESTORED);
  SendWindowEvent(ww, SDL_WINDOWEVENT_FOCUS_LOST);
  SendWindowEvent(ww, SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(ww.window.Frame());
  EXPECT_FALSE(ww.window.paused());
  EXPECT_FALSE(ww.world.input().GetKey(dh::Key::W)) << "a key held while focus went away is up";
}

// Follows one mouse and several fingers through the same event queue. SDL's finger ids can be any
// number, so the window hands out small ones in order of contact: 9001 becomes 0 and 77 becomes 1,
// while the mouse has -1.
TEST(GameWindow, MouseIsPointerMinusOneAndFingersGetSmallIdsOnContact) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0})});
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 40;
  down.button.y = 30;  // from the top
  push(down);
  // SDL gives finger positions as fractions of the window measured from the top left, whereas
  // mouse positions are in pixels. With a window 160 wide and 120 high, (0.25, 0) becomes x 40
  // and, after the flip, y 120.
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  push(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
  push(finger(SDL_FINGERDOWN, 77, 0.25f, 0.0f));
  ASSERT_TRUE(ww.window.Frame());
  const dh::Input& in = ww.world.input();
  const auto& ev = in.pointerEvents();
  // One event for each press, in the order they were queued; the index checks below rely on that
  // order.
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].pointerId, -1);
  EXPECT_FLOAT_EQ(ev[0].position.x, 40);
  EXPECT_FLOAT_EQ(ev[0].position.y, WindowWorld::kHeight - 30) << "origin at the bottom-left";
  EXPECT_EQ(ev[1].pointerId, 0);
  EXPECT_EQ(ev[2].pointerId, 1);
  EXPECT_FLOAT_EQ(ev[2].position.x, WindowWorld::kWidth * 0.25f);
  EXPECT_FLOAT_EQ(ev[2].position.y, WindowWorld::kHeight);
  EXPECT_TRUE(in.GetMouseButton());

  // The first finger lifts; the next contact takes its id again.
  push(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
  ASSERT_TRUE(ww.window.Frame());
  push(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
  push(finger(SDL_FINGERMOTION, 77, 0.5f, 0.0f));
  ASSERT_TRUE(ww.window.Frame());
  // The mouse button is still held here, yet the count is 2: the fingers 77 and 5. A held mouse is
  // a pointer but not a touch.
  ASSERT_EQ(in.touchCount(), 2);
  // Finger 77 keeps id 1 after finger 9001 has gone; ids are not shifted down when a lower one
  // becomes free. Id 0 now belongs to SDL finger 5, at x 16 of 160.
  const dh::Touch* moved = in.FindTouch(1);
  ASSERT_NE(moved, nullptr);
  EXPECT_FLOAT_EQ(moved->position.x, WindowWorld::kWidth * 0.5f);
  ASSERT_NE(in.FindTouch(0), nullptr);
  EXPECT_FLOAT_EQ(in.FindTouch(0)->position.x, WindowWorld::kWidth * 0.1f);

  // A touch screen's copy of a finger as a mouse is not a second pointer.
  SDL_Event fake = down;
  // The real button went down earlier and was not released. If this release, marked as coming from
  // touch, were let through, GetMouseButton() would turn false.
  fake.type = SDL_MOUSEBUTTONUP;
  fake.button.which = SDL_TOUCH_MOUSEID;
  push(fake);
  ASSERT_TRUE(ww.window.Frame());
  EXPECT_TRUE(in.GetMouseButton());
}

TEST(GameWindow, KeysTheGameKnowsReachTheInput) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0})});
  const std::vector<std::pair<SDL_Scancode, dh::Key>> keys = {
      {SDL_SCANCODE_A, dh::Key::A},
      {SDL_SCANCODE_ESCAPE, dh::Key::Escape},
      {SDL_SCANCODE_UP, dh::Key::Up},
      {SDL_SCANCODE_SPACE, dh::Key::Space}};
  // Press and release get a frame each, because GetKeyDown() reports the press in the frame where
  // it arrives. The same event is sent again with another type, so its scancode carries over.
  for (auto [sc, key] : keys) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
    ASSERT_TRUE(ww.window.Frame());
    EXPECT_TRUE(ww.world.input().GetKeyDown(key)) << static_cast<int>(key);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    ASSERT_TRUE(ww.window.Frame());
    EXPECT_FALSE(ww.world.input().GetKey(key));
  }
}

TEST(GameWindow, AResizedWindowIsTheNewScreenSize) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0})});
  SDL_Window* win = SDL_GetWindowFromID(ww.window.windowId());
  ASSERT_NE(win, nullptr);
  SDL_SetWindowSize(win, 200, 100);
  // Pushed by hand so that the test does not depend on the video driver reporting the resize. The
  // new size then has to show both in the app's screen size and in the window's pixel width.
  SendWindowEvent(ww, SDL_WINDOWEVENT_SIZE_CHANGED);
  ASSERT_TRUE(ww.window.Frame());
  EXPECT_EQ(ww.world.app().screenWidth(), 200);
  EXPECT_EQ(ww.world.app().screenHeight(), 100);
  EXPECT_EQ(ww.window.pixelWidth(), 200);
}

// Width and height from a PNG's header.
bool PngSize(const std::string& path, int& w, int& h) {
  // A PNG opens with an 8-byte signature, then the length and type of its first chunk, 4 bytes
  // each, so the width starts at byte 16 and the height at byte 20, both big-endian. A width of
  // 160 is stored as 0, 0, 0, 160. A missing file or one under 24 bytes returns false and leaves w
  // and h as they were.
  std::ifstream in(path, std::ios::binary);
  unsigned char b[24] = {};
  if (!in.read(reinterpret_cast<char*>(b), sizeof b) || b[1] != 'P' || b[2] != 'N' || b[3] != 'G')
    return false;
  w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
  h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
  return true;
}

TEST(GameWindow, RunsEndWithTheirGoalsAndWriteTheirScreenshots) {
  const std::string dir = testing::TempDir();
  struct Case {
    const char* what;
    int frames;
    float seconds;
    std::vector<dh::WindowScreenshot> shots;
    // A value of -1 skips the exact check, for runs whose length depends on time and not on a
    // number of frames.
    int expectFrames;     // Frame() calls that return true before the run ends
    bool capped = false;  // held at the display's refresh
  };
  const std::vector<Case> cases = {
      {"three frames, a picture at the end", 3, -1, {{dir + "/end.png", -1}}, 2},
      {"only timed pictures: ends with the last",
       -1,
       -1,
       {{dir + "/a.png", 0}, {dir + "/b.png", 0.05f}},
       -1},
      {"a time limit", -1, 0.1f, {}, -1, true},
  };
  for (const Case& c : cases) {
    // Pictures left by an earlier run would satisfy PngSize even if this run wrote none.
    for (const auto& s : c.shots) std::remove(s.file.c_str());
    dh::WindowOptions o = WindowWorld::Small();
    o.frames = c.frames;
    o.seconds = c.seconds;
    o.screenshots = c.shots;
    o.vsync = c.capped;
    WindowWorld ww(o);
    REQUIRE_WINDOW(ww);
    ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0}),
             EmissiveCube("cube", {0, 0, 0}, dh::Color::red())});
    // Counts the calls that returned true. The call that finishes the run returns false, so a run
    // of three frames gives 2. The bound of 1000 in the loop keeps a run that does not end from
    // hanging the test.
    int more = 0;
    while (ww.window.Frame() && more < 1000) ++more;
    if (c.expectFrames >= 0) {
      EXPECT_EQ(more, c.expectFrames) << c.what;
    }
    EXPECT_LT(more, 1000) << c.what;
    EXPECT_FALSE(ww.window.Frame()) << "a run that is over stays over";
    if (c.seconds > 0) {
      EXPECT_GE(ww.world.time().timeAsDouble(), c.seconds - 1e-6);
    }
    for (const auto& s : c.shots) {
      int w = 0, h = 0;
      ASSERT_TRUE(PngSize(s.file, w, h)) << c.what << ": " << s.file;
      EXPECT_EQ(w, WindowWorld::kWidth);
      EXPECT_EQ(h, WindowWorld::kHeight);
    }
    EXPECT_EQ(ww.window.exitCode(), 0);
  }
}

TEST(GameWindow, AScreenshotThatCannotBeWrittenFailsTheRun) {
  // Declared before the window so that it is already capturing when the run logs its error, and is
  // destroyed after the window.
  dh::LogCapture log;
  dh::WindowOptions o = WindowWorld::Small();
  o.frames = 1;
  o.screenshots = {{"/nonexistent-folder/shot.png", -1}};
  WindowWorld ww(o);
  REQUIRE_WINDOW(ww);
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0})});
  // With a limit of one frame the first call already ends the run and returns false, so the body
  // has nothing to do. The failed picture shows afterwards in the exit code, 1 instead of 0, and
  // in the log.
  while (ww.window.Frame()) {
  }
  EXPECT_EQ(ww.window.exitCode(), 1);
  EXPECT_TRUE(log.HasError("cannot write /nonexistent-folder/shot.png"));
}

}  // namespace
