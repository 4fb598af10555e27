/*
 * Steps small worlds by fixed frame times and compares timed and on-screen effects with figures
 * worked out by hand: an object's removal, the frame rate label, the letterbox bars and their
 * titles, a pulsing icon and light, a hidden mesh and a spinner. Every test builds its own world,
 * and the tests of timers and bars build one per table row, so no clock or object carries over.
 * Most steps are 0.25 s, which binary floats hold exactly, so times add up without rounding and an
 * event can be pinned to one frame. Where an element comes from a UI resource, the canvas is made
 * first, because the element is put under it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StateTestSetup.h"
#include "core/Log.h"
#include "core/World.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/TextMesh.h"
#include "state/CanvasBlack.h"
#include "state/Destroy.h"
#include "state/FPS.h"
#include "state/IcoCamera.h"
#include "state/LightChange.h"
#include "state/NoRender.h"
#include "state/RotateFlareHolder.h"
#include "state/UiElements.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

using namespace dh;
using namespace duskhouse;

namespace {

struct OverlaysTest : ::testing::Test {
  // gtest builds the fixture before each test body, so the classes are registered before any world
  // is made.
  OverlaysTest() { dhtest::RegisterStateClasses(); }
};

TEST_F(OverlaysTest, DestroyTimerRemovesItsObjectOnTheFirstFramePastIt) {
  // Reaching the timer is enough: with 1.0 the object is there after 3 frames (0.75 s) and gone on
  // the 4th, at exactly 1 s. With 1.1 it outlives the 4th frame and goes on the 5th, at 1.25 s.
  // Zero and negative timers end on the first frame.
  const struct {
    float timer;
    int framesAlive;  // frames of 0.25 s after which the object is still there
  } cases[] = {{0, 0}, {-1, 0}, {1.0f, 3}, {1.1f, 4}};
  for (const auto& c : cases) {
    World world{WorldConfig{"", true, 1}};
    GameObject* go = world.CreateGameObject("sound");
    go->AddComponent<Destroy>()->DestroyTimer = c.timer;
    // The Ref tests false once the object is gone, while the plain pointer would dangle.
    Ref<GameObject> ref = go;
    for (int f = 0; f < c.framesAlive; ++f) {
      world.step(0.25f);
      ASSERT_TRUE(ref) << "timer " << c.timer << ", frame " << f + 1;
    }
    world.step(0.25f);
    EXPECT_FALSE(ref) << "timer " << c.timer;
  }
}

TEST_F(OverlaysTest, FrameRateReadoutAsksForTheFastestPolicyAndShowsEachWindowsRange) {
  World world{WorldConfig{"", true, 1}};
  FPS* fps = world.CreateGameObject("FPS")->AddComponent<FPS>();
  // The rows run on in one world, so each continues the window the row before it left. A step of
  // 0.25 s is a rate of 4 and one of 0.125 s a rate of 8; the last row ends 0.25 + 3 x 0.125 =
  // 0.625 s into its window, so the 4 is still its lowest.
  const struct {
    float dt;
    int frames;
    const char* label;
  } steps[] = {
      // The first window starts with a lowest rate of 0, which no frame undercuts.
      {0.25f, 8, "FPS Min:0 Max:4"},
      // 2 s are used up on the 9th frame: a new window with this frame alone.
      {0.25f, 1, "FPS Min:4 Max:4"},
      {0.125f, 3, "FPS Min:4 Max:8"},
  };
  for (const auto& s : steps) {
    for (int f = 0; f < s.frames; ++f) {
      world.step(s.dt);
      // Exactly one label after every step: those of earlier frames must not pile up.
      ASSERT_EQ(world.gui().size(), 1u);
      EXPECT_STREQ(world.gui()[0].text, s.label) << "dt " << s.dt << " frame " << f + 1;
    }
  }
  EXPECT_EQ(world.app().vSyncCount(), 0);
  EXPECT_EQ(world.app().targetFrameRate(), 900);
  const GuiLabel& l = world.gui()[0];
  EXPECT_EQ(l.rect.x, 10);
  EXPECT_EQ(l.rect.y, 10);
  EXPECT_EQ(l.rect.width, 400);
  EXPECT_EQ(l.rect.height, 100);
  EXPECT_EQ(l.style.fontSize, 30);
  EXPECT_EQ(l.style.color, Color::white());
  EXPECT_FLOAT_EQ(fps->MinFPS, 4);
  EXPECT_FLOAT_EQ(fps->MaxFPS, 8);
}

TEST_F(OverlaysTest, LetterboxBarSpeedIsScreenHeightOverThirtyInWholeUnits) {
  // The last two rows tell cutting off from rounding: 1000 / 30 is 33.3 and gives 33, and 59 / 30
  // is 1.97 and gives 1, not 2.
  const struct {
    int screenHeight;
    float speed;
  } cases[] = {{720, 24}, {1080, 36}, {1000, 33}, {59, 1}};
  for (const auto& c : cases) {
    World world{WorldConfig{"", true, 1, 1280, c.screenHeight}};
    GameObject* bar = world.CreateGameObject("BarTop");
    bar->transform().SetPosition(Vec3(5, 300, 0));
    CanvasBlack* cb = bar->AddComponent<CanvasBlack>();
    cb->Parametr = 1;
    world.step(0.25f);
    EXPECT_FLOAT_EQ(cb->Speed, c.speed) << c.screenHeight;
    // The speed is worked out and already used in the first frame: at height 720 the bar goes from
    // 300 to 300 - 24 x 0.25 = 294.
    EXPECT_FLOAT_EQ(bar->transform().position().y, 300 - c.speed * 0.25f) << c.screenHeight;
  }
}

TEST_F(OverlaysTest, LetterboxBarMovesByItsDirectionAndKeepsXAndZ) {
  // 1 moves the bar down and 2 moves it up, by 24 units in the one second played; 0 and 3 leave it
  // where it is. Both moving bars start on the side from which they approach 0.
  const struct {
    int parametr;
    float startY;
    float yAfterOneSecond;
  } cases[] = {{1, 300, 276}, {2, -300, -276}, {0, 300, 300}, {3, -300, -300}};
  for (const auto& c : cases) {
    World world{WorldConfig{"", true, 1}};
    GameObject* bar = world.CreateGameObject("Bar");
    bar->transform().SetPosition(Vec3(7, c.startY, -2));
    bar->AddComponent<CanvasBlack>()->Parametr = c.parametr;
    for (int f = 0; f < 4; ++f) world.step(0.25f);
    const Vec3 p = bar->transform().position();
    EXPECT_FLOAT_EQ(p.y, c.yAfterOneSecond) << "Parametr " << c.parametr;
    EXPECT_FLOAT_EQ(p.x, 7);
    EXPECT_FLOAT_EQ(p.z, -2);
  }
}

// A canvas with an overlay holder "CanvasBlack" and one bar in it, as the opening puts it up.
struct LetterboxScene {
  explicit LetterboxScene(int parametr, float startY) {
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    overlay = world.CreateGameObject("CanvasBlack", &canvas->transform());
    GameObject* go = world.CreateGameObject("Bar", &overlay->transform());
    go->transform().SetPosition(Vec3(0, startY, 0));
    bar = go->AddComponent<CanvasBlack>();
    bar->Parametr = parametr;
  }
  // Counts direct children of the overlay only; each name that matches adds 1.
  int Titles() const {
    int n = 0;
    for (Transform* child : overlay->transform().children())
      n += child->gameObject().name() == "Chapter1";
    return n;
  }
  // Built by its initializer before the constructor body runs, which already makes objects in it.
  World world{WorldConfig{"", true, 1}};
  GameObject* overlay = nullptr;
  CanvasBlack* bar = nullptr;
};

TEST_F(OverlaysTest, LetterboxBarShowsItsTitleOnArrivalOrAfterTenSecondsOnce) {
  // A frame tests the distance before it moves the bar. From 28 the bar drops 6 a frame and stands
  // at 4 after frame 4; frame 5 finds it arrived, shows the title and leaves it at 4. A bar whose
  // title came from the time limit keeps moving: the one from 400 ends at 112.
  const struct {
    int parametr;
    float startY;
    int titleFrame;  // frame of 0.25 s on which the title appears
    float endY;      // where the bar is after 12 s
  } cases[] = {
      {1, 3.5f, 1, 3.5f},  // already there: title on the first frame, never moves
      {2, -4, 1, -4},      // exactly 4 away counts as arrived
      {0, 300, 40, 300},   // never moves; the title comes when TimeChapter runs out
      {1, 28, 5, 4},       // 24 units a second: within 4 of 0 after 1 s, seen on frame 5
      {1, 400, 40, 400 - 24 * 12.0f},  // far away: the 10 s limit comes first
  };
  for (const auto& c : cases) {
    LetterboxScene s(c.parametr, c.startY);
    int titleFrame = 0;
    // 48 frames are 12 s, past the 10 s limit, so a second title from the timer would show up in
    // the count.
    for (int f = 1; f <= 48; ++f) {
      s.world.step(0.25f);
      if (!titleFrame && s.Titles() > 0) titleFrame = f;
    }
    EXPECT_EQ(titleFrame, c.titleFrame) << "Parametr " << c.parametr << " from " << c.startY;
    EXPECT_EQ(s.Titles(), 1) << "Parametr " << c.parametr << " from " << c.startY;
    EXPECT_TRUE(s.bar->StateChapter);
    EXPECT_FLOAT_EQ(s.bar->transform().position().y, c.endY)
        << "Parametr " << c.parametr << " from " << c.startY;
  }
}

TEST_F(OverlaysTest, TheChapterOneLetterboxClosesInFromBothEdgesAndPutsUpATitlePerBar) {
  World world{WorldConfig{"", true, 1}};
  world.CreateGameObject("Canvas")->AddComponent<Canvas>();
  LogCapture log;
  GameObject* overlay = UiElements::Show(world, "UI/CanvasBlack", "CanvasBlack");
  ASSERT_NE(overlay, nullptr);
  std::vector<CanvasBlack*> bars;
  overlay->GetComponentsInChildren(bars);
  ASSERT_EQ(bars.size(), 2u);
  std::vector<int> directions = {bars[0]->Parametr, bars[1]->Parametr};
  // Sorted because the test asks only that there is one bar for each direction, not which comes
  // first in the tree.
  std::sort(directions.begin(), directions.end());
  EXPECT_EQ(directions, (std::vector<int>{1, 2}));
  for (int f = 0; f < 40; ++f) world.step(0.25f);  // 10 s
  // The streamed message is evaluated only when the expectation fails, so errors[0] is not read
  // from an empty list.
  EXPECT_TRUE(log.errors.empty()) << log.errors[0];
  int titles = 0;
  for (Transform* child : overlay->transform().children())
    titles += child->gameObject().name() == "Chapter1";
  EXPECT_EQ(titles, 2);
  for (CanvasBlack* bar : bars) {
    // 4 is the distance at which a bar counts as arrived.
    EXPECT_LE(std::fabs(bar->transform().position().y), 4) << bar->gameObject().name();
    // Its black band ends up inside the screen, against the top or bottom edge.
    RectTransform* band = bar->transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
    const Rect r = band->screenRect();
    // The screen is 720 high, so this allows one unit of slack at either edge.
    EXPECT_TRUE(r.y < 1 || r.y + r.height > 719) << bar->gameObject().name();
    EXPECT_GT(r.height, 50);
  }
}

TEST_F(OverlaysTest, CameraIconPulsesBetween140And180) {
  World world{WorldConfig{"", true, 1}};
  world.CreateGameObject("Canvas")->AddComponent<Canvas>();
  GameObject* icon = UiElements::Show(world, "UI/IcoCamera", "IcoCamera");
  ASSERT_NE(icon, nullptr);
  IcoCamera* ico = icon->GetComponent<IcoCamera>();
  RectTransform* rect = icon->GetComponent<RectTransform>();
  ASSERT_NE(icon->GetComponent<Destroy>(), nullptr) << "the icon goes by itself";
  // Has to be set before the first step: if the icon went during the watch, ico and rect would
  // dangle.
  icon->GetComponent<Destroy>()->DestroyTimer = 60;  // kept up for the whole watch
  float lo = 1e9f, hi = -1e9f;
  int turns = 0;
  // SizePlus is never 0 in this loop, so the first frame counts as a turn too, and the bounds on
  // turns below include it.
  float lastStep = 0;
  for (int f = 0; f < 300; ++f) {  // 6 s at 50 frames a second
    const float before = ico->Size;
    world.step(0.02f);
    // The rectangle takes the size the icon had when the frame began.
    EXPECT_FLOAT_EQ(rect->size().x, before);
    EXPECT_FLOAT_EQ(rect->size().y, before);
    lo = std::min(lo, ico->Size);
    hi = std::max(hi, ico->Size);
    // The frame time is constant, so SizePlus changes only in sign and an exact comparison finds
    // each turn.
    if (ico->SizePlus != lastStep) ++turns;
    lastStep = ico->SizePlus;
    EXPECT_NEAR(std::fabs(ico->SizePlus), 70 * 0.02f, 1e-5f);
  }
  // One frame's step of 1.4 past either end at most.
  EXPECT_GE(lo, 140 - 1.41f);
  EXPECT_LE(lo, 140);
  EXPECT_LE(hi, 180 + 1.41f);
  EXPECT_GE(hi, 180);
  // Up 40 and down 40 at 70 a second: a turn about every 0.57 s.
  EXPECT_GE(turns, 10);
  EXPECT_LE(turns, 12);
}

TEST_F(OverlaysTest, PulsingLightIsGreyAtEachPeriodStartAndBlackFromOneToSevenSeconds) {
  World world{WorldConfig{"", true, 1}};
  GameObject* lamp = world.CreateGameObject("Lamp");
  Light* light = lamp->AddComponent<Light>();
  LightChange* pulse = lamp->AddComponent<LightChange>();
  // Frame n sees the game clock at 0.25 n.
  const struct {
    int frame;
    // The grey is 0.5 at every multiple of 8 s and falls by 0.5 for each second away from it, down
    // to 0. Frame 2 is at 0.5 s and gives 0.25; frame 30 is at 7.5 s, again half a second away,
    // and also gives 0.25.
    float grey;
  } cases[] = {{1, 0.375f}, {2, 0.25f},   {4, 0},  {16, 0},    {28, 0},    {30, 0.25f},
               {32, 0.5f},  {33, 0.375f}, {36, 0}, {64, 0.5f}, {62, 0.25f}};
  for (int frame = 1; frame <= 64; ++frame) {
    world.step(0.25f);
    // The rows are not in frame order (64 stands before 62), so the whole table is searched on
    // each frame.
    for (const auto& c : cases) {
      if (c.frame != frame) continue;
      EXPECT_FLOAT_EQ(pulse->lerpedColor.r, c.grey) << "t " << 0.25f * frame;
      EXPECT_EQ(light->color, Color(c.grey, c.grey, c.grey, 1)) << "t " << 0.25f * frame;
    }
  }
}

TEST_F(OverlaysTest, HiddenMeshStopsDrawingOnlyAndAMissingOneIsReported) {
  World world{WorldConfig{"", true, 1}};
  GameObject* wall = world.CreateGameObject("InvisibleWall");
  MeshRenderer* mesh = wall->AddComponent<MeshRenderer>();
  // Sits on the same object as the mesh to show that neither the object nor its other renderers
  // are switched off.
  TextMesh* label = wall->AddComponent<TextMesh>();
  wall->AddComponent<NoRender>();
  // Has no mesh renderer, so NoRender finds nothing to hide here; the error has to name this
  // object.
  GameObject* empty = world.CreateGameObject("Trigger");
  empty->AddComponent<NoRender>();
  // Has to exist before the step, as the error is logged during it.
  LogCapture log;
  world.step(0.02f);
  EXPECT_FALSE(mesh->enabled());
  EXPECT_TRUE(label->enabled());
  EXPECT_TRUE(wall->activeSelf());
  EXPECT_TRUE(log.HasError("Trigger"));
}

TEST_F(OverlaysTest, SpinnerTurnsAboutItsOwnYThenXThenZ) {
  World world{WorldConfig{"", true, 1}};
  GameObject* holder = world.CreateGameObject("FlareHolder");
  // Tilted, so that the object's own axes differ from the world's and a turn about the wrong ones
  // would show.
  const Quat start = Quat::Euler(20, 45, 0);
  holder->transform().SetRotation(start);
  holder->AddComponent<RotateFlareHolder>();
  Quat expected = start;
  for (int f = 0; f < 8; ++f) {
    world.step(0.25f);
    // Multiplying on the right turns about the object's own axes. Each frame adds -15, -7.5 and -3
    // degrees, and since rotations do not commute, the order y, x, z has to be kept within every
    // frame.
    expected = expected * Quat::AngleAxis(-60 * 0.25f, Vec3::up()) *
               Quat::AngleAxis(-30 * 0.25f, Vec3::right()) *
               Quat::AngleAxis(-12 * 0.25f, Vec3::forward());
  }
  // Compared by angle, which leaves room for the rounding that eight products gather.
  EXPECT_LT(Quat::Angle(holder->transform().rotation(), expected), 0.01f);
  // Two seconds of -60 degrees a second about y alone would be far from it.
  EXPECT_GT(Quat::Angle(holder->transform().rotation(), start * Quat::AngleAxis(-120, Vec3::up())),
            5);
}

}  // namespace
