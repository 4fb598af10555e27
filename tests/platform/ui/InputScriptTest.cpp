/*
 * Plays small JSON input scripts against a headless HUD and checks what comes out at the far end:
 * pointer events, button hits, joystick values, the selected object and the quit request. A script
 * is loaded into an InputScript installed in the world, then frames are stepped by hand, 0.02 s
 * each, so a step's time converts directly to a frame count. Timing matters throughout: a tap
 * spans several frames, so the number of frames stepped before a check is part of what is tested.
 * Broken steps and broken documents are checked through the captured log.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "UiTestSupport.h"
#include "core/Log.h"
#include "ui/FixedJoystick.h"
#include "ui/InputScript.h"

using namespace dh;
using namespace dhtest;

namespace {

// Shared fixture. The scene is loaded, and its first frame run, before the script is installed, so
// frame counts in the tests start from the script's own first frame.
class Scripted : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.Load(HudScene());
    script = &ui.world.Install<InputScript>(std::make_unique<InputScript>(ui.world));
  }
  UiWorld ui;
  // Points at the instance handed to the world by unique_ptr; it is valid only as long as `ui`
  // lives.
  InputScript* script = nullptr;
};

}  // namespace

// Pins the exact frames of a tap: at 0.1 s its time is reached in frame 5, the press shows in
// frame 6 and the release in frame 7. The click counts on release, so hits stays 0 while the
// finger is down.
TEST_F(Scripted, AStepIsFedAtTheEndOfTheFrameThatReachesItsTime) {
  ASSERT_TRUE(script->Load(Json::parse(R"({"steps":[{"at":0.1,"tap":{"ui":"IcoDropDown"}}]})"), "tap"));
  ClickTarget* target = ui.Get<ClickTarget>("Target");
  ui.Step(5);  // 0.1 s reached at the end of the fifth frame
  EXPECT_EQ(ui.es->pressedObject(0), nullptr);
  EXPECT_FALSE(script->done());  // its release is still to come
  ui.Step();   // the finger is down in the sixth
  EXPECT_EQ(ui.es->pressedObject(0), ui.Obj("IcoDropDown"));
  EXPECT_EQ(target->hits, 0);
  ui.Step();   // and up in the seventh
  EXPECT_EQ(target->hits, 1);
  EXPECT_TRUE(script->done());
}

// Two fingers overlap in time, and each move or release must find its own by name. "screen" takes
// fractions of the 1280x720 screen, so [0.5,0.9] becomes (640, 648), while a bare pair is in
// pixels: (1180, 100) is the centre of the drop button.
TEST_F(Scripted, NamedFingersPressMoveAndReleaseAnywhere) {
  ASSERT_TRUE(script->Load(Json::parse(R"({"steps":[
      {"at":0,    "press":{"screen":[0.5,0.9]}, "finger":"look"},
      {"at":0,    "press":[1180,100], "finger":"drop"},
      {"at":0.04, "move":[700,600], "finger":"look"},
      {"at":0.08, "release":"look"},
      {"at":0.08, "release":"drop"}]})"),
                           "fingers"));
  ui.Step(8);
  PointerLog* look = ui.Get<PointerLog>("TouchField");
  // The finger is held over several frames but moves once, so exactly one drag is expected;
  // holding still sends none.
  ASSERT_EQ(look->Joined(), "enter 0, down 0, drag 0, up 0, click 0, exit 0");
  EXPECT_EQ(look->positions[1], (Vec2{640, 648}));
  EXPECT_EQ(look->positions[2], (Vec2{700, 600}));
  EXPECT_EQ(ui.Get<ClickTarget>("Target")->hits, 1);  // the second finger tapped the drop button
}

TEST_F(Scripted, ADragMovesALittleEveryFrameThenLifts) {
  ASSERT_TRUE(script->Load(
      Json::parse(R"({"steps":[{"at":0,"drag":{"from":[300,600],"to":[500,600],"duration":0.1}}]})"), "drag"));
  ui.Step(10);
  PointerLog* look = ui.Get<PointerLog>("TouchField");
  ASSERT_GE(look->events.size(), 6u);
  EXPECT_EQ(look->events[1], "down 0");
  float last = 300;
  int drags = 0;
  // `last` starts at the press point, so a drag event that repeats a position, the starting one
  // included, fails the strict comparison.
  for (size_t i = 0; i < look->events.size(); ++i) {
    if (look->events[i] != "drag 0") continue;
    EXPECT_GT(look->positions[i].x, last);
    last = look->positions[i].x;
    ++drags;
  }
  EXPECT_EQ(drags, 5);  // one per frame over 0.1 s of 0.02 s frames
  EXPECT_EQ(last, 500);
  EXPECT_EQ(look->events.back(), "exit 0");
  EXPECT_TRUE(script->done());
}

// Each check comes 0.04 s after the step it looks at (0.04, 0.14, 0.24, 0.34 and 0.44 s), which
// leaves the input time to reach the stick. Key D drives the same joystick as the "joystick" step,
// and must let go of it again.
TEST_F(Scripted, JoystickKeysAndQuit) {
  ASSERT_TRUE(script->Load(Json::parse(R"({"steps":[
      {"at":0,    "joystick":[0,1]},
      {"at":0.1,  "joystick":[0,0]},
      {"at":0.2,  "key":"D", "down":true},
      {"at":0.3,  "key":"D", "down":false},
      {"at":0.4,  "quit":true}]})"),
                           "stick"));
  FixedJoystick* stick = ui.Get<FixedJoystick>("Fixed Joystick");
  ui.Step(2);
  EXPECT_NEAR(stick->Vertical(), 1, 1e-4f);
  ui.Step(5);
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
  ui.Step(5);
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-4f);
  ui.Step(5);
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
  EXPECT_FALSE(ui.world.app().quitRequested());
  ui.Step(5);
  EXPECT_TRUE(ui.world.app().quitRequested());
}

TEST_F(Scripted, StepsPlayInTimeOrderWhateverTheOrderWritten) {
  ASSERT_TRUE(script->Load(Json::parse(R"({"steps":[
      {"at":0.2, "tap":{"ui":"Ok"}},
      {"at":0.0, "tap":{"ui":"IcoDropDown"}}]})"),
                           "order"));
  ui.Step(4);
  // Both buttons call Target.Hit, so the hit count cannot tell which went first; the selected
  // object can. At 0.08 s only the step written second has played.
  EXPECT_EQ(ui.es->currentSelectedGameObject(), ui.Obj("IcoDropDown"));
  ui.Step(10);
  EXPECT_EQ(ui.es->currentSelectedGameObject(), ui.Obj("Ok"));
  EXPECT_EQ(ui.Get<ClickTarget>("Target")->hits, 2);
}

struct BadStep {
  const char* step;
  const char* error;  // part of the logged line
};

// googletest finds this overload by the argument's type and uses it to show the parameter; without
// it the struct would be printed as raw bytes.
void PrintTo(const BadStep& c, std::ostream* os) { *os << c.step; }

// Takes the loaded HUD and script from Scripted and adds GetParam(), which TEST_P needs.
class BadSteps : public Scripted, public ::testing::WithParamInterface<BadStep> {};

// The bad step sits at index 0 and a good tap at index 1. Load must still return true, and the
// single hit shows that the good step played and the bad one pressed nothing.
TEST_P(BadSteps, AreLoggedWithTheirIndexAndTheRestPlays) {
  const BadStep& c = GetParam();
  Json doc = {{"steps", Json::array({Json::parse(c.step), Json::parse(R"({"at":0.02,"tap":{"ui":"IcoDropDown"}})")})}};
  // Capturing starts before Load and is read after the frames, so it does not matter whether a
  // fault is reported while parsing or only when the step plays.
  LogCapture log;
  ASSERT_TRUE(script->Load(doc, "bad.json"));
  ui.Step(6);
  ASSERT_FALSE(log.errors.empty()) << c.step;
  EXPECT_TRUE(log.HasError("input script bad.json: step 0")) << log.errors[0];
  EXPECT_TRUE(log.HasError(c.error)) << log.errors[0];
  EXPECT_EQ(ui.Get<ClickTarget>("Target")->hits, 1) << c.step;
}

INSTANTIATE_TEST_SUITE_P(
    Script, BadSteps,
    ::testing::Values(BadStep{R"({"at":0,"boom":1})", "unknown step"},
                      BadStep{R"({"at":-1,"tap":[0,0]})", "\"at\""},
                      BadStep{R"({"tap":[1]})", "a point is"},
                      BadStep{R"({"tap":{"screen":"middle"}})", "\"screen\""},
                      BadStep{R"({"release":"nobody"})", "'nobody' is not down"},
                      BadStep{R"({"move":[1,2],"finger":"ghost"})", "'ghost' is not down"},
                      BadStep{R"({"tap":{"ui":"Nope"}})", "no active UI object named 'Nope'"},
                      BadStep{R"({"key":"Z"})", "unknown key"},
                      BadStep{R"({"joystick":[2,0]})", "-1..1"},
                      BadStep{R"({"drag":{"from":[0,0]}})", "\"from\" and \"to\""},
                      BadStep{R"({"mouse":"wiggle","pos":[0,0]})", "\"mouse\""},
                      BadStep{R"("tap")", "a step is an object"}));

// Covers a document of the wrong shape, a file cut off in mid-JSON and a missing file, each with
// its own message. The same script object must then still load a good file.
TEST_F(Scripted, ADocumentThatIsNoScriptPlaysNothing) {
  LogCapture log;
  EXPECT_FALSE(script->Load(Json::array({1, 2}), "list.json"));
  EXPECT_TRUE(log.HasError("list.json"));
  EXPECT_EQ(script->stepCount(), 0u);
  EXPECT_TRUE(script->done());

  std::string path = ::testing::TempDir() + "ui_script_bad.json";
  { std::ofstream(path) << "{\"steps\": [ {\"at\": 0, "; }
  EXPECT_FALSE(script->LoadFile(path));
  EXPECT_TRUE(log.HasError("not valid JSON"));
  EXPECT_FALSE(script->LoadFile(path + ".missing"));
  EXPECT_TRUE(log.HasError("ui_script_bad.json.missing: not found"));

  { std::ofstream(path) << R"({"steps": [{"at": 0, "tap": {"ui": "IcoDropDown"}}]})"; }
  EXPECT_TRUE(script->LoadFile(path));
  // Three frames are the least a tap at time 0 needs: time reached, finger down, finger up.
  ui.Step(3);
  EXPECT_EQ(ui.Get<ClickTarget>("Target")->hits, 1);
  std::remove(path.c_str());
}
