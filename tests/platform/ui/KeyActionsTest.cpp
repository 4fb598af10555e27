// Keys for the HUD: a tap key taps the screen's centre, other keys press named buttons, the
// help key shows its lines, and a pad's left stick pushes the joystick.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "core/GameObject.h"
#include "ui/FixedJoystick.h"
#include "ui/KeyActions.h"

using namespace dhtest;
using dh::Key;
using dh::Vec2;

namespace {

// The HUD with a second button "Spare" (-> Target.Hit) beside the drop button.
Json HudWithSpare() {
  Json scene = HudScene();
  // Only the Canvas root gets the new child. Spare is centred 300 right of the middle, so it spans
  // x 900 to 980, clear of the Panel, which ends at 840.
  for (Json& root : scene)
    if (root["name"] == "Canvas")
      root["children"].push_back(
          Node("Spare",
               Json::array({RectData({0.5, 0.5}, {300, 0}, {80, 80}), ImageComp(),
                            {{"type", "Button"},
                             {"onClick", Json::array({{{"target", "Target"},
                                                       {"component", "ClickTarget"},
                                                       {"op", "Hit"}}})}}})));
  return scene;
}

// KeyActions is installed before the scene loads, so it is present from the scene's first frame.
// Q's list starts with a name the scene does not have, which makes every press of Q also test that
// absent names are skipped.
struct KeysWorld {
  KeysWorld() {
    dh::KeyActionsSetup s;
    s.bindings = {{Key::Q, {"Missing", "IcoDropDown", "Spare"}}, {Key::C, {"Spare"}}};
    s.helpLines = {"第一行", "第二行"};
    keys = &ui.world.Install(std::make_unique<dh::KeyActions>(s));
    ui.Load(HudWithSpare());
  }
  // Runs one frame with the key down and one with it up; without the second, the next Tap of the
  // same key would not be a new press.
  void Tap(Key k) {
    ui.input.SetKey(k, true);
    ui.Step();
    ui.input.SetKey(k, false);
    ui.Step();
  }
  UiWorld ui;
  dh::KeyActions* keys = nullptr;
};

TEST(KeyActions, AKeyPressesTheFirstShownButtonOfItsList) {
  KeysWorld kw;
  ClickTarget* target = kw.ui.Get<ClickTarget>("Target");
  ASSERT_NE(target, nullptr);
  kw.Tap(Key::Q);
  EXPECT_EQ(target->hits, 1) << "the drop button, the first of the list that is there";
  kw.Tap(Key::Q);
  EXPECT_EQ(target->hits, 2) << "once per press, not per frame held";

  // Either button raises the same counter, so hiding the drop button is what proves that the third
  // hit came from Spare.
  kw.ui.Obj("IcoDropDown")->SetActive(false);
  kw.Tap(Key::Q);
  EXPECT_EQ(target->hits, 3) << "the drop button hidden: the next one in the list";
  kw.ui.Obj("Spare")->SetActive(false);
  kw.Tap(Key::Q);
  kw.Tap(Key::C);
  EXPECT_EQ(target->hits, 3) << "nothing shown: nothing pressed";
}

// The setup names no tap key, so E has to be the default. Follows one press frame by frame: dot
// shown but no touch, touch began, touch ended, touch gone, with the key held down throughout.
TEST(KeyActions, TheTapKeyTapsTheCentreOnceAndShowsTheDot) {
  KeysWorld kw;
  const dh::Input& in = kw.ui.world.input();
  kw.ui.Step();
  EXPECT_FALSE(kw.keys->dotShown());
  EXPECT_EQ(kw.ui.world.gui().size(), 0u);

  kw.ui.input.SetKey(Key::E, true);
  kw.ui.Step();
  EXPECT_TRUE(kw.keys->dotShown());
  EXPECT_EQ(in.touchCount(), 0) << "the touch goes down the frame after the key";
  kw.ui.Step();  // the key still held
  // An assertion that stops the test, because GetTouch(0) below needs a touch to exist.
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, dh::TouchPhase::Began);
  EXPECT_FLOAT_EQ(in.GetTouch(0).position.x, 640);
  EXPECT_FLOAT_EQ(in.GetTouch(0).position.y, 360);
  kw.ui.Step();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, dh::TouchPhase::Ended) << "a tap, however long the key is held";
  kw.ui.Step();
  EXPECT_EQ(in.touchCount(), 0);

  // The dot is a label at the centre, drawn every frame from now on.
  ASSERT_EQ(kw.ui.world.gui().size(), 1u);
  const dh::GuiLabel& dot = kw.ui.world.gui()[0];
  EXPECT_FLOAT_EQ(dot.rect.x + dot.rect.width / 2, 640);
  EXPECT_FLOAT_EQ(dot.rect.y + dot.rect.height / 2, 360);
}

TEST(KeyActions, HelpKeyTogglesItsLinesAndAPadShowsTheDot) {
  KeysWorld kw;
  kw.Tap(Key::F1);
  EXPECT_TRUE(kw.keys->helpShown());
  // Exactly two labels, one per help line, also means that the help key has not brought up the
  // dot.
  ASSERT_EQ(kw.ui.world.gui().size(), 2u);
  EXPECT_STREQ(kw.ui.world.gui()[0].text, "第一行");
  // Label rectangles have y growing downwards, so the first line has the smaller y.
  EXPECT_LT(kw.ui.world.gui()[0].rect.y, kw.ui.world.gui()[1].rect.y) << "top to bottom";
  kw.Tap(Key::F1);
  EXPECT_FALSE(kw.keys->helpShown());
  EXPECT_EQ(kw.ui.world.gui().size(), 0u);

  // Noting that a pad was used is enough to show the dot; no key is pressed and no stick is moved
  // here.
  kw.ui.world.input().NotePadUsed();
  kw.ui.Step(2);
  EXPECT_TRUE(kw.keys->dotShown());
}

// No KeyActions is installed here, so the joystick must take the pad stick and the keys without
// it.
TEST(KeyActions, PadLeftStickPushesTheJoystickAndKeysWin) {
  UiWorld ui;
  ui.Load(HudScene());
  dh::FixedJoystick* stick = ui.Get<dh::FixedJoystick>("Fixed Joystick");
  ASSERT_NE(stick, nullptr);
  ui.world.input().SetPadSticks({0, 0.5f}, {});
  ui.Step();
  EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f) << "half a tilt, half the pace";
  ui.input.SetKey(Key::S, true);
  ui.Step();
  // The pad is still at half tilt forward. A result of -1 shows that the key replaces the pad's
  // value; adding the two would give -0.5.
  EXPECT_NEAR(stick->Vertical(), -1, 1e-4f);
  ui.input.SetKey(Key::S, false);
  // Both sources are released before the last frame, so the zero direction shows that the joystick
  // holds on to neither.
  ui.world.input().SetPadSticks({}, {});
  ui.Step();
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
}

}  // namespace
