#include <gtest/gtest.h>

#include <string>

#include "StateTestSetup.h"
#include "core/World.h"
#include "state/CanvasBlack.h"
#include "state/Destroy.h"
#include "state/FPS.h"

using namespace dh;
using namespace duskhouse;

namespace {

struct OverlaysTest : ::testing::Test {
  OverlaysTest() { dhtest::RegisterStateClasses(); }
};

TEST_F(OverlaysTest, DestroyTimerRemovesItsObjectOnTheFirstFramePastIt) {
  const struct {
    float timer;
    int framesAlive;  // frames of 0.25 s after which the object is still there
  } cases[] = {{0, 0}, {-1, 0}, {1.0f, 3}, {1.1f, 4}};
  for (const auto& c : cases) {
    World world{WorldConfig{"", true, 1}};
    GameObject* go = world.CreateGameObject("sound");
    go->AddComponent<Destroy>()->DestroyTimer = c.timer;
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
    EXPECT_FLOAT_EQ(bar->transform().position().y, 300 - c.speed * 0.25f) << c.screenHeight;
  }
}

TEST_F(OverlaysTest, LetterboxBarMovesByItsDirectionAndKeepsXAndZ) {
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

}  // namespace
