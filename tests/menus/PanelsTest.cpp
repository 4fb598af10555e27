/*
 * Checks the sensitivity arithmetic on its own, then the settings, death and finish panels inside
 * a loaded game scene. The fixture gives each test a new world; tests open panels by message, key
 * or UiElements::Show, run frames so components can start or finish closing, then compare labels,
 * object counts, host calls and the active scene. Sensitivity is static state that a press
 * changes, shows and saves, so the panel tests follow a running value from 0.4.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "core/Application.h"
#include "menus/FinishUi.h"
#include "menus/MenuTestWorld.h"
#include "menus/PanelSetup.h"
#include "menus/VariblesGlobalText.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
#include "ui/ScriptedInput.h"

using namespace duskhouse;
using dh::Json;

namespace {

// ---- the sensitivity arithmetic ----

std::string Text(float v) { return PanelSetup::SensitivityText(v); }

// In "0.45" the dot is at 1, so 4 - 1 - 1 gives 2; text without a dot, such as "3", has 0.
int DecimalsOf(const std::string& text) {
  size_t dot = text.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}

TEST(Sensitivity, StepsFromGivenValues) {
  // Steps are 0.05 up to 2; from 2 or above a step up jumps straight to 3, which is the top. At
  // the bottom 0.05 stays put, while 0.07 goes to 0.02.
  const struct {
    float from;
    bool up;
    const char* shows;
  } cases[] = {
      {0.4f, true, "0.45"},
      {0.45f, true, "0.5"},
      {0.5f, true, "0.55"},
      {0.05f, false, "0.05"},
      {0.1f, false, "0.05"},
      {0.07f, false, "0.02"},
      {0.4f, false, "0.35"},
      {1.95f, true, "2"},
      {2.0f, true, "3"},
      {3.0f, true, "3"},
      {3.0f, false, "2.95"},
      {2.96f, true, "3"},
      {1.2f, true, "1.25"},
      // a value loaded off the grid comes back to hundredths
      {0.333f, true, "0.38"},
      {0.333f, false, "0.28"},
      // true halves go to the even hundredth: 0.075 + 0.05 is exactly 0.125
      {0.075f, true, "0.12"},
  };
  for (const auto& c : cases) {
    const float v = c.up ? PanelSetup::StepUp(c.from) : PanelSetup::StepDown(c.from);
    EXPECT_EQ(Text(v), c.shows) << (c.up ? "up from " : "down from ") << c.from;
  }
}

TEST(Sensitivity, NoSequenceOfPressesLeavesMoreThanTwoDecimalsOrLeavesTheRange) {
  // Every walk: all the way up, all the way down, and a long zigzag.
  float v = 0.4f;
  uint32_t seed = 12345;
  for (int i = 0; i < 4000; ++i) {
    // Unsigned arithmetic wraps, so the fixed seed gives the same walk on every run. Bit 16 picks
    // the direction because the lowest bits of such a generator repeat after few steps.
    seed = seed * 1664525u + 1013904223u;
    // The first 100 presses are enough to reach the top (32 steps from 0.4 to 2, one more to 3),
    // the next 100 to reach the bottom (59 steps from 3 to 0.05).
    const bool up = i < 100 ? true : i < 200 ? false : ((seed >> 16) & 1) != 0;
    v = up ? PanelSetup::StepUp(v) : PanelSetup::StepDown(v);
    const std::string shown = Text(v);
    ASSERT_LE(DecimalsOf(shown), 2) << shown << " after press " << i;
    ASSERT_GE(v, 0.05f) << shown;
    ASSERT_LE(v, 3.0f) << shown;
    if (v > 2.0f) {
      ASSERT_EQ(PanelSetup::StepUp(v), 3.0f) << "a step up from " << shown;
    }
    // Exact equality is meant here: the text must carry enough digits to restore the same float.
    float back = 0;
    std::from_chars(shown.data(), shown.data() + shown.size(), back);
    ASSERT_EQ(back, v) << shown << " does not read back as the value";
  }
}

TEST(Sensitivity, TextIsTheShortestPlainDecimal) {
  EXPECT_EQ(Text(0.4f), "0.4");
  EXPECT_EQ(Text(1.25f), "1.25");
  EXPECT_EQ(Text(3.0f), "3");
  EXPECT_EQ(Text(0.05f), "0.05");
}

// ---- the settings panel in a scene ----

struct PanelsTest : ::testing::Test {
  dhtest::MenuTestWorld t;
  dh::World& world() { return *t.world; }
  PanelSetup* Panel() {
    dh::GameObject* go = t.Find("PanelSetup");
    return go ? go->GetComponent<PanelSetup>() : nullptr;
  }
};

TEST_F(PanelsTest, TheGearAsksForTheAdvertisementBeforeEachPanelAndFillsItsLabels) {
  t.Enter("game");
  // No frame runs between the two messages, so the second host call already sees the first panel.
  // Counts of 0 and 1 show that each request came before its own panel was made.
  world().SendMessage("Gear", "ShowSetup");
  world().SendMessage("Gear", "ShowSetup");
  ASSERT_EQ(t.host->Count("ShowAD_Panel"), 2);
  EXPECT_EQ(t.host->calls[0].panelsAtCall, 0);
  EXPECT_EQ(t.host->calls[1].panelsAtCall, 1);
  t.Step();
  EXPECT_EQ(t.CountNamed("PanelSetup"), 2);
  dh::GameObject* panel = t.Find("PanelSetup");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->transform().parent(), &t.Find("Canvas")->transform());
  EXPECT_EQ(t.LabelText("TextTitleSens"), VariblesGlobalText::Text24);
  EXPECT_EQ(t.LabelText("MainMenuText"), VariblesGlobalText::Text31);
  EXPECT_EQ(t.LabelText("TextSensitivity"), "0.4");
  EXPECT_EQ(Panel()->sceneName, "game");

  // Each close removes one panel.
  world().SendMessage("PanelSetup", "CloseSetup");
  // Closing finishes within a frame, so the step comes before the same name is used to reach the
  // other panel.
  t.Step();
  EXPECT_EQ(t.CountNamed("PanelSetup"), 1);
  world().SendMessage("PanelSetup", "CloseSetup");
  t.Step();
  EXPECT_EQ(t.CountNamed("PanelSetup"), 0);
}

TEST_F(PanelsTest, EveryStepShowsTheValueAndSavesIt) {
  t.Enter("game");
  world().SendMessage("Gear", "ShowSetup");
  t.Step();
  // The rows form one running sequence from the starting 0.4. No frame runs between them, so the
  // label and the file must both be up to date when the message returns.
  const struct {
    const char* op;
    const char* shows;
  } presses[] = {
      {"SensPlus", "0.45"}, {"SensPlus", "0.5"}, {"SensPlus", "0.55"}, {"SensMinus", "0.5"}};
  for (const auto& p : presses) {
    ASSERT_TRUE(world().SendMessage("PanelSetup", p.op));
    EXPECT_EQ(t.LabelText("TextSensitivity"), p.shows) << p.op;
    EXPECT_EQ(Text(t.RecordOnDisk()["Sensitivity"].get<float>()), p.shows) << p.op;
  }
  // The button bound in the panel's data works the same.
  dh::ScriptedInput input(world());
  ASSERT_TRUE(input.TapUi("ButtonPlus"));
  t.Step();
  EXPECT_EQ(t.LabelText("TextSensitivity"), "0.55");
  EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.55f);
}

TEST_F(PanelsTest, MainMenuButtonLeavesAGameButOnlyClosesThePanelInTheMenu) {
  t.Enter("game");
  world().SendMessage("Gear", "ShowSetup");
  t.Step();
  world().SendMessage("PanelSetup", "ButtonMainMenu");
  EXPECT_EQ(t.CountNamed("PanelLoad"), 1);
  EXPECT_EQ(t.Find("PanelLoad")->transform().parent(), &t.Find("Canvas")->transform());
  t.Step();
  EXPECT_EQ(world().scenes().activeSceneName(), "main");

  // The menu's own settings panel.
  UiElements::Show(world(), "UI/PanelSetup", "PanelSetup");
  t.Step();
  // Counted before the press, so a reload of the menu from within the menu would show up in the
  // three frames that follow.
  const int loads = world().scenes().loadCount();
  world().SendMessage("PanelSetup", "ButtonMainMenu");
  t.Step(3);
  EXPECT_EQ(world().scenes().loadCount(), loads);
  EXPECT_EQ(t.CountNamed("PanelSetup"), 0);
  EXPECT_EQ(t.CountNamed("PanelLoad"), 0);
}

TEST_F(PanelsTest, EscapeOpensOneSettingsPanelAndNeverASecond) {
  t.Enter("game");
  // Each press and each release gets its own frame, so the second press counts as a new one and
  // meets a panel already open.
  for (int press = 0; press < 2; ++press) {
    world().input().SetKey(dh::Key::Escape, true);
    t.Step();
    world().input().SetKey(dh::Key::Escape, false);
    t.Step();
  }
  EXPECT_EQ(t.CountNamed("PanelSetup"), 1);
  EXPECT_EQ(t.host->Count("ShowAD_Panel"), 1);
  // Holding the key is one press, not one panel per frame.
  world().SendMessage("PanelSetup", "CloseSetup");
  t.Step();
  world().input().SetKey(dh::Key::Escape, true);
  t.Step(5);
  EXPECT_EQ(t.CountNamed("PanelSetup"), 1);
}

TEST_F(PanelsTest, TheSettingsPanelDoesNotStopTheGame) {
  t.Enter("game");
  const float before = world().time().time();
  world().SendMessage("Gear", "ShowSetup");
  t.Step(10);
  EXPECT_EQ(world().time().timeScale(), 1.0f);
  // Ten frames of 0.02 add 0.2 of game time if the panel leaves the clock running.
  EXPECT_NEAR(world().time().time() - before, 0.2f, 1e-4f);
}

// ---- the death panel ----

TEST_F(PanelsTest, DeathPanelShowsItsButtonAfterFiveSecondsOfGameTime) {
  const struct {
    const char* name;
    float pausedSeconds;  // game time stopped for this long first
  } cases[] = {{"running", 0}, {"paused first", 10}};
  for (const auto& c : cases) {
    t.Enter("game");
    ASSERT_NE(UiElements::Show(world(), "UI/PanelDeath", "mPanelDead"), nullptr);
    t.Step();
    EXPECT_EQ(t.LabelText("TextMainMenu"), VariblesGlobalText::Text31) << c.name;
    if (c.pausedSeconds > 0) {
      world().time().SetTimeScale(0);
      // 10 / 0.02 gives 500 frames, twice the five-second delay, yet the button must stay hidden
      // because game time stands still.
      t.Step(static_cast<int>(c.pausedSeconds / 0.02f));
      EXPECT_EQ(t.Find("MainMenu"), nullptr) << c.name;
      world().time().SetTimeScale(1);
    }
    float shownAfter = 0.02f;  // the first frame of the panel
    // The limit of 10 ends the loop if the button never appears, and the checks below then fail.
    while (!t.Find("MainMenu") && shownAfter < 10) {
      t.Step();
      shownAfter += 0.02f;
    }
    EXPECT_NEAR(shownAfter, 5.0f, 0.05f) << c.name;
    t.Step(5);
    EXPECT_NE(t.Find("MainMenu"), nullptr) << c.name;
    world().SendMessage("mPanelDead", "MainMenu");
    t.Step();
    EXPECT_EQ(world().scenes().activeSceneName(), "main") << c.name;
  }
}

// ---- the finish screen ----

TEST_F(PanelsTest, FinishScreenGoesToTheMenuOrToTheStoreApp) {
  t.Enter("game");
  // None of the test scenes contains a FinishUi, so it is added by hand to a bare object.
  dh::GameObject* screen = world().CreateGameObject("Finish");
  screen->AddComponent<FinishUi>();
  world().SendMessage("Finish", "RateGame");
  ASSERT_EQ(t.openedUrls.size(), 1u);
  EXPECT_EQ(t.openedUrls[0], std::string("market://details?id=") + dh::Application::kIdentifier);
  // The literal pins the identifier itself; the check above would still pass if the constant
  // changed.
  EXPECT_EQ(t.openedUrls[0], "market://details?id=com.Moonquill.Duskhouse");

  world().SendMessage("Finish", "ButtonMainMenu");
  EXPECT_EQ(t.CountNamed("PanelLoad"), 1);
  t.Step();
  EXPECT_EQ(world().scenes().activeSceneName(), "main");
}

}  // namespace
