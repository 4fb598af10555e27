/*
 * Plays pointer, stick and key input into small UI scenes and checks how the joystick, slider and
 * toggle respond. The usual round is to queue input on ui.input, call Step so that the controls
 * process it, and then read both the control's value and the RectTransforms or objects that
 * display it. Positions are screen pixels, so the expected numbers follow from the layout and the
 * canvas scale. Slider and toggle also report to a ClickTarget, whose list of received texts shows
 * how often they called and with what.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/FixedJoystick.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"

using namespace dh;
using namespace dhtest;

// ---- the joystick ----

struct StickCase {
  int w, h;
  Vec2 to;         // where the finger is dragged, screen pixels
  // Values run from -1 to 1 on either axis, with up and right positive.
  Vec2 expected;   // Horizontal, Vertical
};

// GoogleTest finds this by argument lookup and uses it to name the parameter in its output;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.w << "x" << c.h << " to " << c.to.x << "," << c.to.y; }

class StickDrag : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickDrag, InputIsTheOffsetOverHalfTheBaseClampedToOne) {
  const StickCase& c = GetParam();
  UiWorld ui(c.w, c.h);
  ui.Load(HudScene());
  FixedJoystick* stick = ui.Get<FixedJoystick>("Fixed Joystick");
  Vec2 centre = ui.Get<RectTransform>("Fixed Joystick")->screenCenter();
  // Pressing exactly at the centre gives an offset of zero, so any input seen later stems from the
  // move alone.
  int id = ui.input.Press(centre);
  ui.Step();
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
  ui.input.Move(id, c.to);
  ui.Step();
  // At 1280x720 the base is centred on (160, 160) with a half size of 100 px. A finger at (130,
  // 200) is off by (-30, 40), giving (-0.3, 0.4). At (260, 260) the offset is (1, 1), too long at
  // 1.414, so it is scaled back to (0.70711, 0.70711).
  EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-4f);
  // The knob shows the input, within the base.
  Vec2 knob = ui.Get<RectTransform>("Handle")->anchoredPosition();
  // The knob position is in canvas units, not pixels, so the factor is 100 at both screen sizes.
  EXPECT_NEAR(knob.x, c.expected.x * 100, 1e-2f);
  EXPECT_NEAR(knob.y, c.expected.y * 100, 1e-2f);
  ui.input.Release(id);
  ui.Step();
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
  EXPECT_FALSE(stick->held());
  EXPECT_NEAR(ui.Get<RectTransform>("Handle")->anchoredPosition().x, 0, 1e-4f);
}

// The 1920x1080 rows repeat earlier ones at a canvas scale of 1.5: the centre moves to (240, 240),
// and a finger at x 315 is 75 px off, which over 150 again gives 0.5. They would fail if pixels
// were used without the scale.
INSTANTIATE_TEST_SUITE_P(Hud, StickDrag,
                         ::testing::Values(StickCase{1280, 720, {210, 160}, {0.5f, 0}},
                                           StickCase{1280, 720, {160, 60}, {0, -1}},
                                           StickCase{1280, 720, {460, 160}, {1, 0}},  // past the rim
                                           StickCase{1280, 720, {260, 260}, {0.70711f, 0.70711f}},
                                           StickCase{1280, 720, {130, 200}, {-0.3f, 0.4f}},
                                           StickCase{1920, 1080, {315, 240}, {0.5f, 0}},  // 150 px per half
                                           StickCase{1920, 1080, {240, 90}, {0, -1}}));

TEST(Joystick, OnlyTheFingerThatPressedItDrivesIt) {
  UiWorld ui;
  ui.Load(HudScene());
  FixedJoystick* stick = ui.Get<FixedJoystick>("Fixed Joystick");
  PointerLog* look = ui.Get<PointerLog>("TouchField");
  int thumb = ui.input.Press({160, 160});
  ui.Step();
  ui.input.Move(thumb, {160, 260});
  int other = ui.input.Press({200, 160});  // a second finger on the base
  int looker = ui.input.Press({900, 400});
  ui.Step();
  // This finger goes to the left rim, so if it counted, Horizontal would read -1 instead of 0.
  ui.input.Move(other, {60, 160});
  ui.input.Move(looker, {950, 400});
  ui.Step();
  EXPECT_NEAR(stick->Vertical(), 1, 1e-4f);
  EXPECT_NEAR(stick->Horizontal(), 0, 1e-4f);
  EXPECT_EQ(stick->pointerId(), thumb);
  // The third finger lies outside the stick and must still reach the field behind while the thumb
  // is holding on.
  EXPECT_NE(look->Joined().find("drag " + std::to_string(looker)), std::string::npos);
  ui.input.Release(other);
  ui.Step();
  EXPECT_NEAR(stick->Vertical(), 1, 1e-4f);  // still held by the thumb
  ui.input.Release(thumb);
  ui.Step();
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
}

TEST(Joystick, ScriptedStickAndKeysAndDisabling) {
  UiWorld ui;
  ui.Load(HudScene());
  FixedJoystick* stick = ui.Get<FixedJoystick>("Fixed Joystick");
  ASSERT_TRUE(ui.input.SetJoystick({0, 1}));
  ui.Step();
  EXPECT_NEAR(stick->Vertical(), 1, 1e-4f);
  ASSERT_TRUE(ui.input.SetJoystick({-0.5f, 0}));
  ui.Step();
  EXPECT_NEAR(stick->Horizontal(), -0.5f, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), 0, 1e-4f);
  // The scripted stick stays where it was put, so it is centred before the keys are tried.
  ui.input.SetJoystick({0, 0});
  ui.Step();
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));

  // Keys push it while no finger holds it, diagonals at length 1.
  ui.input.SetKey(Key::W, true);
  ui.input.SetKey(Key::D, true);
  ui.Step();
  EXPECT_NEAR(stick->Horizontal(), 0.70711f, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), 0.70711f, 1e-4f);
  ui.input.SetKey(Key::W, false);
  ui.input.SetKey(Key::D, false);
  ui.Step();
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));

  // Hidden while held: it reads zero and forgets the finger.
  int id = ui.input.Press({160, 160});
  ui.Step();
  ui.input.Move(id, {260, 160});
  ui.Step();
  ui.Obj("Fixed Joystick")->SetActive(false);
  // Checked without a Step in between: switching the object off has to reset the stick at once,
  // not on the next frame.
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
  EXPECT_FALSE(stick->held());
}

TEST(Joystick, DeadZoneReadsAsZero) {
  UiWorld ui;
  Json scene = HudScene();
  // The setting is patched into the third component of the joystick node, so this depends on the
  // order of components in HudScene.
  for (Json& c : scene[0]["children"])
    if (c["name"] == "Fixed Joystick") c["components"][2]["deadZone"] = 0.2;
  ui.Load(scene);
  FixedJoystick* stick = ui.Get<FixedJoystick>("Fixed Joystick");
  int id = ui.input.Press({160, 160});
  ui.Step();
  // 15 px over 100 is 0.15, which is below the dead zone of 0.2.
  ui.input.Move(id, {175, 160});
  ui.Step();
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
  // 25 px gives 0.25, and that value is passed on unchanged. Rescaling the range beyond the dead
  // zone would yield 0.0625 instead.
  ui.input.Move(id, {185, 160});
  ui.Step();
  EXPECT_NEAR(stick->Horizontal(), 0.25f, 1e-4f);
}

// ---- the slider ----

namespace {

// A 300x40 slider at the canvas centre (screen x 490..790 at 1280x720), 0..3 from 0.4.
Json SliderScene(Json extra = Json::object()) {
  Json slider = {{"type", "Slider"},
                 {"minValue", 0},
                 {"maxValue", 3},
                 {"value", 0.4},
                 {"fillRect", "Canvas/Slider/Fill"},
                 {"handleRect", "Canvas/Slider/Knob"},
                 {"onValueChanged", Json::array({{{"target", "Target"}, {"component", "ClickTarget"}, {"op", "Take"}}})}};
  // Members of extra replace those of the same name, so a case states only what differs from the
  // defaults.
  slider.update(extra);
  // The fill starts with both anchors at the left edge and no size of its own. Its width therefore
  // comes entirely from anchorMax.x, which the slider moves.
  Json fill = Node("Fill", Json::array({{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 1}}, {"sizeDelta", {0, 0}}},
                                        ImageComp({1, 0, 0, 1}, false)}));
  Json knob = Node("Knob", Json::array({RectData({0, 0.5}, {0, 0}, {20, 40}), ImageComp()}));
  Json canvas = Node("Canvas", Json::array({{{"type", "Canvas"}}}),
                     Json::array({Node("TouchField", Json::array({StretchRectData(), ImageComp({1, 1, 1, 0})})),
                                  Node("Slider", Json::array({RectData({0.5, 0.5}, {0, 0}, {300, 40}), ImageComp(), slider}),
                                       Json::array({fill, knob}))}));
  return Json::array({canvas, Node("Target", Json::array({{{"type", "ClickTarget"}}}))});
}

}  // namespace

TEST(SliderDrag, ValueFollowsThePointerAlongTheBarAndReportsText) {
  UiWorld ui;
  ui.Load(SliderScene());
  Slider* s = ui.Get<Slider>("Slider");
  ClickTarget* target = ui.Get<ClickTarget>("Target");
  EXPECT_NEAR(s->value(), 0.4f, 1e-6f);
  struct Step {
    float x;
    float value;
  };
  // 565 is 75 px from the left end at 490; 75 of 300 is a quarter, and a quarter of the range 0..3
  // is 0.75.
  int id = ui.input.Press({565, 360});  // a quarter of the way
  ui.Step();
  EXPECT_NEAR(s->value(), 0.75f, 1e-5f);
  // 900 and 100 lie beyond the ends and are clamped to 3 and 0. 640 is the middle, hence 1.5.
  for (Step st : {Step{790, 3}, Step{900, 3}, Step{490, 0}, Step{100, 0}, Step{640, 1.5f}}) {
    ui.input.Move(id, {st.x, 700});  // the finger may wander off the bar vertically
    ui.Step();
    EXPECT_NEAR(s->value(), st.value, 1e-5f) << st.x;
  }
  ui.input.Release(id);
  ui.Step();
  // One call per change, with the new value as its shortest text; no call for 3 -> 3 or 0 -> 0.
  EXPECT_EQ(target->taken, (std::vector<std::string>{"0.75", "3", "0", "1.5"}));
  // The fill reaches the value, the knob sits at it.
  EXPECT_NEAR(ui.Get<RectTransform>("Fill")->anchorMax.x, 0.5f, 1e-6f);
  EXPECT_NEAR(ui.Get<RectTransform>("Knob")->screenCenter().x, 640, 1e-3f);
  ui.Step();
  // Half of the 300 px bar.
  EXPECT_NEAR(ui.Get<RectTransform>("Fill")->screenRect().width, 150, 1e-3f);
}

TEST(SliderDrag, WholeNumbersAndNotInteractable) {
  UiWorld ui;
  ui.Load(SliderScene({{"wholeNumbers", true}}));
  Slider* s = ui.Get<Slider>("Slider");
  EXPECT_EQ(s->value(), 0);  // 0.4 from data, rounded
  ui.PressMoveRelease({565, 360}, {720, 360});
  EXPECT_EQ(s->value(), 2);  // 0.75 -> 1, then 2.2 -> 2
  // From here on pointers are ignored; a press at 490, the left end, would otherwise have set 0.
  s->interactable = false;
  ui.PressMoveRelease({490, 360}, {500, 360});
  EXPECT_EQ(s->value(), 2);
  s->SetValue(7);  // code still sets it, clamped
  EXPECT_EQ(s->value(), 3);
}

TEST(SliderDrag, DrainedFromCodeByTheFrameTime) {
  UiWorld ui;
  ui.Load(SliderScene({{"maxValue", 1}, {"value", 1}}));
  Slider* s = ui.Get<Slider>("Slider");
  // Fifty steps of kDt * 0.5 take away 0.5 in total, 0.01 each. Small as they are, each one is a
  // change and so is reported.
  for (int i = 0; i < 50; ++i) s->SetValue(s->value() - kDt * 0.5f);
  EXPECT_NEAR(s->value(), 0.5f, 1e-4f);
  EXPECT_EQ(ui.Get<ClickTarget>("Target")->taken.size(), 50u);
  s->SetValueWithoutNotify(0.25f);
  EXPECT_EQ(ui.Get<ClickTarget>("Target")->taken.size(), 50u);
}

TEST(ToggleClick, FlipsShowsItsMarkAndReportsTheState) {
  UiWorld ui;
  Json toggle = {{"type", "Toggle"},
                 {"isOn", true},
                 {"graphic", "Canvas/Toggle/Check"},
                 {"onValueChanged", Json::array({{{"target", "Target"}, {"component", "ClickTarget"}, {"op", "Take"}}})}};
  Json canvas = Node("Canvas", Json::array({{{"type", "Canvas"}}}),
                     Json::array({Node("Toggle", Json::array({RectData({0.5, 0.5}, {0, 0}, {60, 60}), ImageComp(), toggle}),
                                       Json::array({Node("Check", Json::array({RectData({0.5, 0.5}, {0, 0}, {40, 40}), ImageComp()}))}))}));
  ui.Load(Json::array({canvas, Node("Target", Json::array({{{"type", "ClickTarget"}}}))}));
  Toggle* t = ui.Get<Toggle>("Toggle");
  GameObject* check = ui.Obj("Check");
  // The mark is centred in the box, so with the mark showing, this tap falls within its area too
  // and must still flip the toggle.
  ui.TapAt({640, 360});
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(check->activeSelf());
  ui.TapAt({640, 360});  // on the box, the mark being hidden
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(check->activeSelf());
  ui.PressMoveRelease({640, 360}, {900, 360});  // slid off: no change
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(ui.Get<ClickTarget>("Target")->taken, (std::vector<std::string>{"false", "true"}));
  // Bound calls may set it by name; setting the same state reports nothing.
  EXPECT_TRUE(t->Call("SetIsOn", "false"));
  EXPECT_TRUE(t->Call("SetIsOn", "false"));
  EXPECT_FALSE(check->activeSelf());
  // Two taps and the first of the two calls make three reports; the repeated false adds none.
  EXPECT_EQ(ui.Get<ClickTarget>("Target")->taken.size(), 3u);
}
