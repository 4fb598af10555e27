/*
 * Drives the event system with scripted fingers and a mouse over the HUD scene and checks which
 * object a point hits, when a button clicks, what stays selected and which pointer events the look
 * area receives. Input is queued on the world's scripted input and takes effect in the next step,
 * so most tests alternate one input with one step. Results are read from recording components in
 * the scene: a click counter, a pointer event log and a probe that samples the UI queries during
 * its update.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestSupport.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "ui/Button.h"
#include "ui/Graphic.h"
#include "ui/Image.h"

using namespace dh;
using namespace dhtest;

namespace {

// Screen points of the HUD at 1280x720 (see HudScene).
const Vec2 kDrop{1180, 100};
// This point lies on Ok, on the panel behind it and on the touch area behind both, so switching
// off the upper ones reveals the next one down.
const Vec2 kOk{640, 260};
const Vec2 kLabel{640, 440};
// Covered by the touch area alone: with that hidden, a press here hits nothing.
const Vec2 kField{100, 600};
const Vec2 kStick{160, 160};

}  // namespace

// ---- hit order ----

struct HitCase {
  // One hit test. A null `edit` leaves the HUD as it is; otherwise it changes the JSON before
  // loading, so the change arrives as scene data and not as a run-time call.
  const char* what;
  std::function<void(Json&)> edit;  // changes to the HUD data
  Vec2 at;
  const char* expected;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.what; }

class HitOrder : public ::testing::TestWithParam<HitCase> {};

// Finds a direct child of the first scene object and returns a reference into the document, so
// that assignments through it change the scene. A missing name throws, which keeps a renamed
// element from turning an edit into a silent no-op. Inserting an object at the front of the scene
// moves the HUD away from index 0, so call this first.
Json& Child(Json& scene, const char* name) {
  for (Json& c : scene[0]["children"])
    if (c["name"] == name) return c;
  throw std::runtime_error(name);
}

TEST_P(HitOrder, TopmostRaycastTargetWins) {
  const HitCase& c = GetParam();
  UiWorld ui;
  Json scene = HudScene();
  if (c.edit) c.edit(scene);
  ui.Load(scene);
  EXPECT_EQ(ui.HitName(c.at), c.expected) << c.what;
}

// The edits address parts by position: components[1] is the element's image and the panel's
// children[1] is Ok. The last two cases belong together: (640, 330) is 70 pixels above kOk, which
// the unturned button does not reach but the button turned by 90 degrees does.
INSTANTIATE_TEST_SUITE_P(
    Hud, HitOrder,
    ::testing::Values(
        HitCase{"a button over the touch area", nullptr, kDrop, "IcoDropDown"},
        HitCase{"the touch area, invisible, still takes pointers", nullptr, kField, "TouchField"},
        HitCase{"a child above its parent", nullptr, kOk, "Ok"},
        HitCase{"a text that is no raycast target lets the panel take it", nullptr, kLabel, "Panel"},
        HitCase{"the knob above the stick", nullptr, kStick, "Handle"},
        HitCase{"the stick's base around the knob", nullptr, {240, 160}, "Fixed Joystick"},
        HitCase{"a panel that is no raycast target lets the later sibling below take it",
                [](Json& s) { Child(s, "Panel")["components"][1]["raycastTarget"] = false; }, kLabel, "TouchField"},
        HitCase{"its children still count",
                [](Json& s) { Child(s, "Panel")["components"][1]["raycastTarget"] = false; }, kOk, "Ok"},
        HitCase{"an inactive panel takes nothing, children included",
                [](Json& s) { Child(s, "Panel")["active"] = false; }, kOk, "TouchField"},
        HitCase{"a disabled image takes nothing",
                [](Json& s) { Child(s, "Panel")["children"][1]["components"][1]["enabled"] = false; }, kOk, "Panel"},
        HitCase{"an earlier sibling lies below a later one",
                [](Json& s) {
                  // A second full-screen area after the HUD elements covers them all.
                  s[0]["children"].push_back(Node("Veil", Json::array({StretchRectData(), ImageComp({0, 0, 0, 0.5})})));
                },
                kDrop, "Veil"},
        HitCase{"a canvas with a higher sorting order is above, wherever it is listed",
                [](Json& s) {
                  // Inserted at the front, where listing order alone would put it underneath;
                  // order 5 must still lift it above the HUD.
                  s.insert(s.begin(), Node("Overlay", Json::array({{{"type", "Canvas"}, {"sortingOrder", 5}}}),
                                           Json::array({Node("Veil", Json::array({StretchRectData(), ImageComp()}))})));
                },
                kOk, "Veil"},
        HitCase{"a canvas with a lower sorting order is below",
                [](Json& s) {
                  // The reverse: listed last, but order -1 keeps it under the HUD.
                  s.push_back(Node("Under", Json::array({{{"type", "Canvas"}, {"sortingOrder", -1}}}),
                                   Json::array({Node("Veil", Json::array({StretchRectData(), ImageComp()}))})));
                },
                kOk, "Ok"},
        HitCase{"a turned element is hit where it is drawn",
                [](Json& s) { Child(s, "Panel")["children"][1]["rotation"] = {0, 0, 90}; }, {640, 330}, "Ok"},
        HitCase{"unturned, that point is the panel's", nullptr, {640, 330}, "Panel"}));

// ---- clicks ----

struct ClickCase {
  // One press with its path and the clicks it should produce. Unlike the edits of HitCase, both
  // hooks act on the loaded world.
  const char* what;
  std::vector<Vec2> path;  // down at the first point, moves, up at the last
  std::function<void(UiWorld&)> before;  // set-up after load
  std::function<void(UiWorld&)> midway;  // after the down frame
  int hits;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class Clicks : public ::testing::TestWithParam<ClickCase> {};

// Runs down, moves and up with a step after each, so the event system sees every point of the path
// in a frame of its own. With a single point the loop is skipped and the finger lifts where it
// went down. `midway` runs after the down has been handled and before any move, which is how a
// case changes the button while it is held.
TEST_P(Clicks, OnlyADownAndUpOnTheSameInteractableButtonClicks) {
  const ClickCase& c = GetParam();
  UiWorld ui;
  ui.Load(HudScene());
  if (c.before) c.before(ui);
  int id = ui.input.Press(c.path.front());
  ui.Step();
  if (c.midway) c.midway(ui);
  for (size_t i = 1; i < c.path.size(); ++i) {
    ui.input.Move(id, c.path[i]);
    ui.Step();
  }
  ui.input.Release(id);
  ui.Step();
  EXPECT_EQ(ui.Get<ClickTarget>("Target")->hits, c.hits) << c.what;
}

// What counts is the object under the finger at the down and at the up, not the way between:
// sliding off and back still clicks. IcoDropDown and Ok call the same target, so the 0 for a press
// on one and release on the other shows that neither of them clicked.
INSTANTIATE_TEST_SUITE_P(
    Hud, Clicks,
    ::testing::Values(
        ClickCase{"down and up on the button", {kDrop}, nullptr, nullptr, 1},
        ClickCase{"a wobble that stays on it", {kDrop, kDrop + Vec2{20, -15}}, nullptr, nullptr, 1},
        ClickCase{"slid off before the release", {kDrop, {640, 600}}, nullptr, nullptr, 0},
        ClickCase{"slid off and back", {kDrop, {640, 600}, kDrop}, nullptr, nullptr, 1},
        ClickCase{"pressed elsewhere and released on it", {kField, kDrop}, nullptr, nullptr, 0},
        ClickCase{"pressed on one button, released on another of the same call", {kOk, kDrop}, nullptr, nullptr, 0},
        ClickCase{"not interactable", {kDrop},
                  [](UiWorld& ui) { ui.Get<Button>("IcoDropDown")->interactable = false; }, nullptr, 0},
        ClickCase{"made not interactable while held", {kDrop}, nullptr,
                  [](UiWorld& ui) { ui.Get<Button>("IcoDropDown")->interactable = false; }, 0},
        ClickCase{"the button component disabled", {kDrop},
                  [](UiWorld& ui) { ui.Get<Button>("IcoDropDown")->SetEnabled(false); }, nullptr, 0},
        ClickCase{"hidden while held", {kDrop}, nullptr, [](UiWorld& ui) { ui.Obj("IcoDropDown")->SetActive(false); }, 0}));

TEST(Clicks, DataBoundCallsRunInOrderThenRunTimeListeners) {
  UiWorld ui;
  Json scene = HudScene();
  // components[2] is the button. Assigning the array replaces the HUD's own binding, so nothing
  // but these two calls and the listener can add to `taken`.
  Child(scene, "IcoDropDown")["components"][2]["onClick"] =
      Json::array({{{"target", "Target"}, {"component", "ClickTarget"}, {"op", "Take"}, {"arg", "first"}},
                   {{"target", "Target"}, {"component", "ClickTarget"}, {"op", "Take"}, {"arg", "second"}}});
  ui.Load(scene);
  ClickTarget* target = ui.Get<ClickTarget>("Target");
  // The listener is added at run time, after both data-bound calls, and must also run after them.
  // It holds a plain pointer, which is fine while Target lives as long as the world.
  ui.Get<Button>("IcoDropDown")->onClick.AddListener([target] { target->taken.push_back("listener"); });
  ui.TapAt(kDrop);
  EXPECT_EQ(target->taken, (std::vector<std::string>{"first", "second", "listener"}));
  // A data-bound Press on the button itself clicks it like a tap does.
  EXPECT_TRUE(ui.Get<Button>("IcoDropDown")->Call("Press"));
  // Press runs the same three calls again, 3 + 3 = 6, and does so at once: no step is needed.
  EXPECT_EQ(target->taken.size(), 6u);
}

TEST(Clicks, ABindingToAMissingOperationIsALoadErrorNamingIt) {
  UiWorld ui;
  Json scene = HudScene();
  // This takes the place of the button's working binding, so once it is rejected the tap has
  // nothing to call and the count stays 0.
  Child(scene, "IcoDropDown")["components"][2]["onClick"] =
      Json::array({{{"target", "Target"}, {"component", "ClickTarget"}, {"op", "Explode"}}});
  LogCapture log;
  ui.Load(scene);
  EXPECT_TRUE(log.HasError("Explode"));
  ui.TapAt(kDrop);  // the rest of the scene works
  EXPECT_EQ(ui.Get<ClickTarget>("Target")->hits, 0);
}

TEST(Clicks, ATargetDestroyedMeanwhileIsLoggedAndSkipped) {
  UiWorld ui;
  ui.Load(HudScene());
  ui.world.Destroy(ui.Obj("Target"));
  ui.Step();
  // Capturing starts after the frame that destroys the target, so the error found below comes from
  // the tap and not from the destruction.
  LogCapture log;
  ui.TapAt(kDrop);
  EXPECT_TRUE(log.HasError("gone"));
}

// ---- selection and the drop-button guard ----

// Reads the two UI queries every frame, as a world tap's release does after the UI phase.
class GuardProbe : public Component {
  DH_COMPONENT(GuardProbe, Component)
 public:
  // Both fields hold the answers of the latest update, so tests read them after a step. The name
  // is copied, which keeps it readable even if the selected object goes away.
  bool over = false;
  std::string selected;
  // Neither half is enough alone. The look area also counts as UI, so `over` is true there too,
  // and the selection outlives the release, so it may still name the button when no pointer is
  // near it.
  bool ClickUI() const { return over && selected == "IcoDropDown"; }
  void Update() override {
    EventSystem* es = world().Get<EventSystem>();
    over = es->IsPointerOverGameObject();
    GameObject* s = es->currentSelectedGameObject();
    selected = s ? s->name() : "";
  }
};
DH_REFLECT(GuardProbe) {}

class Guard : public ::testing::Test {
 protected:
  // The probe sits on Target because these tests never hide or destroy that object, so the raw
  // pointer stays good. The extra step gives it a first update before a test begins.
  void SetUp() override {
    GuardProbe::StaticType();
    ui.Load(HudScene());
    probe = ui.Obj("Target")->AddComponent<GuardProbe>();
    ui.Step();
  }
  // Presses at `p` and releases there; the probe's view in the release frame.
  void Tap(Vec2 p) {
    // Down and up need separate frames so that the probe samples the release frame last; a further
    // step here would lose that view.
    int id = ui.input.Press(p);
    ui.Step();
    ui.input.Release(id);
    ui.Step();
  }
  UiWorld ui;
  GuardProbe* probe = nullptr;
};

TEST_F(Guard, APressOnTheDropButtonSelectsItAndItsReleaseIsOverUi) {
  int id = ui.input.Press(kDrop);
  ui.Step();
  EXPECT_TRUE(probe->over);
  EXPECT_EQ(probe->selected, "IcoDropDown");
  ui.input.Release(id);
  ui.Step();
  EXPECT_TRUE(probe->ClickUI());
  // A lifted finger still answers by its id in its release frame, which code acting on the release
  // depends on.
  EXPECT_TRUE(ui.es->IsPointerOverGameObject(id));
}

TEST_F(Guard, ALaterPressOnTheLookAreaClearsTheSelection) {
  Tap(kDrop);
  Tap(kField);
  EXPECT_TRUE(probe->over);  // the look area is UI too
  // `over` is the same as after a tap on the drop button; the cleared selection is what makes
  // ClickUI() false.
  EXPECT_EQ(probe->selected, "");
  EXPECT_FALSE(probe->ClickUI());
}

TEST_F(Guard, APressOnNothingClearsItAndIsNotOverUi) {
  ui.Obj("TouchField")->SetActive(false);
  Tap(kDrop);
  // Without this check the empty name at the end could also mean that nothing had ever been
  // selected.
  ASSERT_EQ(probe->selected, "IcoDropDown");
  Tap(kField);
  EXPECT_FALSE(probe->over);
  EXPECT_EQ(probe->selected, "");
}

TEST_F(Guard, APressOnADisabledButtonClearsIt) {
  Tap(kDrop);
  ui.Get<Button>("Ok")->interactable = false;
  // Ok still takes the pointer, but since it is not interactable it does not become the selection,
  // and the old one is dropped.
  Tap(kOk);
  EXPECT_EQ(probe->selected, "");
}

TEST_F(Guard, TheSelectionStaysAfterTheReleaseAndReadsNullOnceDestroyed) {
  Tap(kOk);
  // Five frames without any pointer show that the selection is kept by itself and not derived from
  // a finger still down.
  ui.Step(5);
  EXPECT_EQ(probe->selected, "Ok");
  ui.world.Destroy(ui.Obj("Ok"));
  ui.Step(2);
  EXPECT_EQ(ui.es->currentSelectedGameObject(), nullptr);
}

TEST_F(Guard, AnUnusedMouseRestingOverTheLookAreaIsNoPointer) {
  ui.Step();
  EXPECT_FALSE(probe->over);  // no finger down, and the mouse at (0, 0) never moved
  // One movement is enough to make the mouse count as a pointer, with no button pressed.
  ui.input.MouseMove({5, 5});
  ui.Step();
  EXPECT_TRUE(probe->over);
  EXPECT_FALSE(ui.es->IsPointerOverGameObject(3));  // no such touch
}

TEST_F(Guard, TheMouseSelectsAndClicksLikeAFinger) {
  ui.input.MousePress(kDrop);
  ui.Step();
  ui.input.MouseRelease(kDrop);
  ui.Step();
  EXPECT_TRUE(probe->ClickUI());
  EXPECT_EQ(ui.Get<ClickTarget>("Target")->hits, 1);
}

// ---- the look area's pointer events, several fingers ----

TEST(LookArea, GetsDownAndUpWithThePointersIdAndPosition) {
  UiWorld ui;
  ui.Load(HudScene());
  PointerLog* look = ui.Get<PointerLog>("TouchField");
  int a = ui.input.Press({300, 500});
  ui.Step();
  int b = ui.input.Press({900, 500});
  ui.Step();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  ui.input.Release(a);
  ui.Step();
  int c = ui.input.Press({350, 450});  // the freed id comes back
  ui.Step();
  EXPECT_EQ(c, 0);
  // Both lift in the same frame and are reported in the order they were released, so finger 1
  // comes before finger 0 in the log.
  ui.input.Release(b);
  ui.input.Release(c);
  ui.Step();
  EXPECT_EQ(look->Joined(), "enter 0, down 0, enter 1, down 1, up 0, click 0, exit 0, enter 0, down 0, up 1, click 1, exit 1, "
            "up 0, click 0, exit 0");
  // `positions` runs parallel to the events: 1, 3 and 8 are the three downs.
  EXPECT_EQ(look->positions[1], (Vec2{300, 500}));
  EXPECT_EQ(look->positions[3], (Vec2{900, 500}));
  EXPECT_EQ(look->positions[8], (Vec2{350, 450}));
}

TEST(LookArea, ADragThatStartsThereAndCrossesOtherControlsStaysWithIt) {
  UiWorld ui;
  ui.Load(HudScene());
  PointerLog* look = ui.Get<PointerLog>("TouchField");
  int id = ui.input.Press({900, 100});
  ui.Step();
  ui.input.Move(id, kDrop);  // over the drop button
  ui.Step();
  ui.input.Move(id, {1200, 300});
  ui.Step();
  ui.input.Release(id);
  ui.Step();
  // Over the button the look area gets an exit but also the drag, so hover follows the point while
  // the drag stays with the object pressed. The release lies on the look area again, so it ends in
  // a click there although the path left it.
  EXPECT_EQ(look->Joined(), "enter 0, down 0, exit 0, drag 0, enter 0, drag 0, up 0, click 0, exit 0");
  EXPECT_EQ(ui.Get<ClickTarget>("Target")->hits, 0);
}

TEST(LookArea, ARelaseStillReachesItAfterItWasHidden) {
  UiWorld ui;
  ui.Load(HudScene());
  PointerLog* look = ui.Get<PointerLog>("TouchField");
  int id = ui.input.Press(kField);
  ui.Step();
  ui.Obj("TouchField")->SetActive(false);
  ui.input.Release(id);
  ui.Step();
  // Hiding the object does not cut the sequence short: up and then exit still arrive, and just the
  // click is dropped.
  EXPECT_EQ(look->events.back(), "exit 0");
  EXPECT_NE(look->Joined().find("up 0"), std::string::npos);  // downs and ups pair
  EXPECT_EQ(look->Joined().find("click"), std::string::npos);
}

// ---- hover ----

TEST(Hover, TheMouseEntersAndLeavesAndAButtonLightsUp) {
  UiWorld ui;
  ui.Load(HudScene());
  PointerLog* look = ui.Get<PointerLog>("TouchField");
  Button* drop = ui.Get<Button>("IcoDropDown");
  Graphic* art = ui.Get<Image>("IcoDropDown");
  ui.input.MouseMove(kField);
  ui.Step();
  // The mouse reports as pointer -1, apart from the finger ids, which start at 0.
  EXPECT_EQ(look->Joined(), "enter -1");
  EXPECT_EQ(art->drawColor(), drop->normalColor);
  ui.input.MouseMove(kDrop);
  ui.Step();
  // The button lies on top of the look area, and the topmost object alone is hovered, so moving
  // onto it counts as leaving the area.
  EXPECT_EQ(look->Joined(), "enter -1, exit -1");
  EXPECT_EQ(ui.es->hoveredObject(-1), ui.Obj("IcoDropDown"));
  EXPECT_EQ(art->drawColor(), drop->highlightedColor);
  ui.input.MousePress(kDrop);
  ui.Step();
  EXPECT_EQ(art->drawColor(), drop->pressedColor);
  ui.input.MouseMove(kField);  // dragged off: no longer pressed-looking
  ui.Step();
  // The button is still held here, but the pressed colour also needs the pointer to be over it.
  EXPECT_EQ(art->drawColor(), drop->normalColor);
  ui.input.MouseRelease(kField);
  ui.Step();
  drop->interactable = false;
  // No step comes between the change and this check: the disabled colour shows as soon as
  // `interactable` is cleared.
  EXPECT_EQ(art->drawColor(), drop->disabledColor);
}

TEST(EventSystemSetUp, InstalledAfterTheSceneLoadedItStillSeesItsCanvasAndStick) {
  // Built by hand because the order matters here: the scene is loaded and stepped before the event
  // system exists. The test components are registered first, since the scene data names them.
  World world{WorldConfig{"", true, 1}};
  RegisterUiTestComponents();
  world.scenes().AddScene("hud", Json{{"objects", HudScene()}});
  world.scenes().LoadScene("hud");
  world.step(kDt);
  EventSystem& es = world.Install<EventSystem>(std::make_unique<EventSystem>(world));
  ScriptedInput input(world);
  // True means that the joystick was found although it was loaded before the event system was
  // installed.
  EXPECT_TRUE(input.SetJoystick({1, 0}));
  // Down and up are queued together, and the single step below must handle both and still click.
  input.Tap(kDrop);
  world.step(kDt);
  EXPECT_EQ(world.Find("Target")->GetComponent<ClickTarget>()->hits, 1);
  EXPECT_EQ(es.rootCanvases().size(), 1u);
}
