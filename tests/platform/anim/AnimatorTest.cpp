/*
 * Exercises the Animator state machine: parameters drive transitions, states play clips, clips
 * pose the Arm child and fire events into a sink on the figure. The fixture shares one small
 * controller, which single tests copy and alter before setting it again. Tests advance time either
 * through world.step, which goes through the installed system, or by calling Evaluate directly
 * when an exact time span matters. The AnimatorData tests build their own worlds to cover loading,
 * sharing and validation of controllers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "anim/AnimComponents.h"
#include "anim/Animator.h"
#include "anim/AnimatorSystem.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/SceneLoader.h"
#include "core/World.h"

using namespace dh;
using nlohmann::json;

namespace animtest {

// Counts the animation events it receives.
class EventSink : public Component {
  DH_COMPONENT(EventSink, Component)
 public:
  int steps = 0;
  std::vector<std::string> args;
  // Makes the receiver deactivate its own object in the middle of event delivery.
  bool hideOnStep = false;
  void Step(std::string_view arg) {
    ++steps;
    // The argument is a view, so it is copied into a string that outlives the call.
    args.emplace_back(arg);
    if (hideOnStep) gameObject().SetActive(false);
  }
};

DH_REFLECT(EventSink) { t.Op("Step", &EventSink::Step); }

}  // namespace animtest

using animtest::EventSink;

namespace {

// Flags in the style the enemies use, a trigger, an int, a one-shot state with an exit time.
json Controller() {
  // Tests depend on positions in this data: the first transition is idle to walk, and Walk's first
  // event is the one at 0.5. Kick leaves by exit time alone, after its 0.5 s clip. The dead state
  // has no clip and takes its duration from its own length. Walk's playback speed is multiplied by
  // rate, which defaults to 1.
  return json::parse(R"({
    "parameters": [
      {"name": "walk", "type": "bool"}, {"name": "kick", "type": "trigger"},
      {"name": "hp", "type": "int", "default": 3}, {"name": "rate", "type": "float", "default": 1}
    ],
    "clips": {
      "Idle": {"length": 1, "loop": true,
               "tracks": [{"path": "Arm", "property": "position", "keys": [[0, 0, 0, 0]]}]},
      "Walk": {"length": 1, "loop": true,
               "tracks": [{"path": "Arm", "property": "position", "keys": [[0, 0, 0, 0], [1, 2, 0, 0]]}],
               "events": [{"normalizedTime": 0.5, "op": "Step", "arg": "mid"}]},
      "Kick": {"length": 0.5, "loop": false,
               "tracks": [{"path": "Arm", "property": "rotation", "keys": [[0, 0, 0, 0], [0.5, 0, 180, 0]]}],
               "events": [{"normalizedTime": 1, "op": "Step", "arg": "end"}]}
    },
    "states": [
      {"name": "idle", "clip": "Idle"},
      {"name": "walk", "clip": "Walk", "speedParameter": "rate"},
      {"name": "kick", "clip": "Kick"},
      {"name": "dead", "length": 1}
    ],
    "anyStateTransitions": [
      {"to": "dead", "conditions": [["hp", "less", 1]]},
      {"to": "kick", "conditions": [["kick", "if"]]}
    ],
    "transitions": [
      {"from": "idle", "to": "walk", "conditions": [["walk", "if"]]},
      {"from": "walk", "to": "idle", "conditions": [["walk", "ifNot"]]},
      {"from": "kick", "to": "idle", "exitTime": 1}
    ]
  })");
}

struct AnimatorTest : ::testing::Test {
  // Arm is created before the controller is set, since the clips look it up by path under the
  // figure. The sink sits on the same object as the animator, where the events are delivered.
  AnimatorTest() {
    RegisterAnimComponents();
    EventSink::StaticType();
    InstallAnimSystem(world);
    figure = world.CreateGameObject("Figure");
    arm = world.CreateGameObject("Arm", &figure->transform());
    sink = figure->AddComponent<EventSink>();
    animator = figure->AddComponent<Animator>();
    animator->SetControllerData(Controller());
  }
  // The frame count is rounded, so 0.1 s at 0.02 s per frame gives five steps despite float error.
  void Run(float seconds, float dt = 0.02f) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) world.step(dt);
  }
  // Owns the objects and components behind the raw pointers below, which are valid only while it
  // lives.
  World world{WorldConfig{"", true, 1}};
  GameObject* figure = nullptr;
  GameObject* arm = nullptr;
  EventSink* sink = nullptr;
  Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, StatesFollowBoolTriggerIntAndExitTime) {
  struct Step {
    const char* what;
    std::function<void(Animator&)> act;
    float seconds;
    const char* expect;
  };
  // The rows run on one animator and build on each other, so their order matters. Kick is entered
  // at time 0, stands at 0.4 s after the next row, and reaches its 0.5 s end in the row after
  // that.
  const std::vector<Step> steps = {
      {"starts in the default state", [](Animator&) {}, 0.1f, "idle"},
      {"bool on", [](Animator& a) { a.SetBool("walk", true); }, 0.02f, "walk"},
      {"bool off", [](Animator& a) { a.SetBool("walk", false); }, 0.02f, "idle"},
      {"trigger", [](Animator& a) { a.SetTrigger("kick"); }, 0.02f, "kick"},
      {"before its exit time the one-shot holds", [](Animator&) {}, 0.4f, "kick"},
      {"at its exit time it leaves", [](Animator&) {}, 0.1f, "idle"},
      {"the trigger was used up", [](Animator&) {}, 0.1f, "idle"},
      {"a reset trigger does nothing", [](Animator& a) { a.SetTrigger("kick"); a.ResetTrigger("kick"); }, 0.1f, "idle"},
      {"int condition from any state", [](Animator& a) { a.SetInteger("hp", 0); }, 0.02f, "dead"},
      {"no restart of the current state", [](Animator&) {}, 0.5f, "dead"},
  };
  for (const Step& s : steps) {
    s.act(*animator);
    Run(s.seconds);
    EXPECT_EQ(animator->currentStateName(), s.expect) << s.what;
  }
  // The any-state transition into "dead" was not retaken every frame.
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, FlagSetInUpdateShowsInTheSameFramesPose) {
  animator->SetBool("walk", true);
  world.step(0.25f);
  EXPECT_TRUE(animator->IsInState("walk"));
  // Entered this frame: the walk clip starts at its beginning on the next frame.
  world.step(0.25f);
  // Only the second step counts: 0.25 of the way from 0 to 2 is 0.5. Had the entering step
  // advanced the clip too, x would be 1.
  EXPECT_NEAR(arm->transform().localPosition().x, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, EventsFireOncePerLoopAndOnceForAOneShot) {
  animator->SetBool("walk", true);
  // This step only enters walk, so the clip time is still 0 when the counted run begins.
  world.step(0.02f);  // into walk
  Run(3.0f);
  // Three seconds pass the event at 0.5, 1.5 and 2.5.
  EXPECT_EQ(sink->steps, 3);
  // Slower playback through the speed parameter halves the count.
  sink->steps = 0;
  animator->SetFloat("rate", 0.5f);
  // At half speed, 4 s move the clip on by 2 loops, from 3 to 5, passing 3.5 and 4.5.
  Run(4.0f);
  EXPECT_EQ(sink->steps, 2);

  animator->SetBool("walk", false);
  // Leaves walk before the counters are cleared, so that no walk event mixes with the kick's.
  world.step(0.02f);
  sink->steps = 0;
  sink->args.clear();
  animator->SetTrigger("kick");
  Run(2.0f);
  EXPECT_EQ(sink->args, std::vector<std::string>{"end"});  // the kick's end, even though it leaves right then
}

TEST_F(AnimatorTest, EventAtTheStartFiresOnEntryAndEachLoop) {
  json c = Controller();
  c["clips"]["Walk"]["events"][0]["normalizedTime"] = 0;
  animator->SetControllerData(c);
  // The flag has to be on although Play enters the state directly; otherwise the walk to idle
  // transition, which asks for the flag to be off, would leave it again.
  animator->SetBool("walk", true);
  animator->Play("walk");
  world.step(0.02f);
  EXPECT_EQ(sink->steps, 1);
  Run(2.0f);
  // One on entry, then one at each wrap: the clip runs from 0.02 to 2.02 and crosses 1 and 2.
  EXPECT_EQ(sink->steps, 3);
}

TEST_F(AnimatorTest, LongFrameCatchesUpOnMissedLoopsOnce) {
  animator->SetBool("walk", true);
  animator->Play("walk");
  // A zero-length evaluation gets the entry out of the way, so the long one starts from exactly 0.
  animator->Evaluate(0);
  animator->Evaluate(3.2f);  // passes 0.5, 1.5, 2.5
  EXPECT_EQ(sink->steps, 3);
}

TEST_F(AnimatorTest, EventThatHidesTheObjectStopsTheRest) {
  json c = Controller();
  // Adds a second event at 0.6. The single evaluation to 0.9 below crosses both, so the later one
  // is already due when the first hides the figure.
  c["clips"]["Walk"]["events"].push_back({{"normalizedTime", 0.6}, {"op", "Step"}, {"arg", "late"}});
  animator->SetControllerData(c);
  sink->hideOnStep = true;
  animator->SetBool("walk", true);
  animator->Play("walk");
  animator->Evaluate(0);
  animator->Evaluate(0.9f);
  EXPECT_EQ(sink->args, std::vector<std::string>{"mid"});
  EXPECT_FALSE(figure->activeSelf());
  Run(1.0f);  // inactive: no longer evaluated
  // Still one: the hidden figure would have passed 0.5 again during that second if it had kept
  // playing.
  EXPECT_EQ(sink->steps, 1);
}

TEST_F(AnimatorTest, CrossFadeBlendsAndUnanimatedPropertiesReturnToRest) {
  arm->transform().SetLocalScale(Vec3(2, 2, 2));
  json c = Controller();
  // Gives the controller's own idle to walk transition the same 0.2 s fade as the explicit
  // CrossFade below, because the walk flag is on while idle is current.
  c["transitions"][0]["duration"] = 0.2;
  animator->SetControllerData(c);
  world.step(0.02f);
  animator->SetBool("walk", true);
  animator->Play("walk", 0.5f);  // arm at x = 1
  world.step(0.02f);
  // Play with an offset does advance on the next step: 0.5 + 0.02 = 0.52 of the way to 2.
  EXPECT_NEAR(arm->transform().localPosition().x, 1.04f, 1e-4f);
  animator->Play("idle");
  animator->CrossFade("walk", 0.2f);
  // The incoming state already plays during the fade. Walk at 0.1 gives x = 0.2, idle gives 0, and
  // equal weights give 0.1.
  animator->Evaluate(0.1f);  // half way: idle's 0 and walk's 0.2
  EXPECT_TRUE(animator->isInTransition());
  EXPECT_EQ(animator->nextStateName(), "walk");
  EXPECT_NEAR(arm->transform().localPosition().x, 0.1f, 1e-4f);
  animator->Evaluate(0.1f);
  EXPECT_FALSE(animator->isInTransition());
  // The fade is complete, so walk counts alone, at 0.2 s: 0.2 * 2 = 0.4.
  EXPECT_NEAR(arm->transform().localPosition().x, 0.4f, 1e-4f);
  EXPECT_EQ(arm->transform().localScale(), Vec3(2, 2, 2));  // never animated, never touched

  // The kick rotates the arm; leaving it puts the rotation back to rest.
  animator->Play("kick");
  // Half of the 0.5 s kick, so half of its 180 degree turn.
  animator->Evaluate(0.25f);
  EXPECT_NEAR(arm->transform().localEulerAngles().y, 90.0f, 1e-2f);
  animator->Play("idle");
  animator->Evaluate(0.02f);
  // Neither idle nor walk has a rotation track, so nothing would overwrite the kick's angle if the
  // animator did not restore it.
  EXPECT_NEAR(Quat::Angle(arm->transform().localRotation(), Quat::identity()), 0.0f, 1e-2f);
}

TEST_F(AnimatorTest, ReenablingStartsOverUnlessStateIsKept) {
  animator->SetBool("walk", true);
  Run(0.1f);
  ASSERT_TRUE(animator->IsInState("walk"));
  figure->SetActive(false);
  figure->SetActive(true);
  // A restart resets the parameters as well as the state. If the flag survived, the animator would
  // walk straight back out of idle.
  EXPECT_FALSE(animator->GetBool("walk"));
  EXPECT_TRUE(animator->IsInState("idle"));

  animator->keepAnimatorStateOnDisable = true;
  animator->SetBool("walk", true);
  Run(0.1f);
  // Switching the figure off and on again must leave one registration, not two; a duplicate would
  // advance the animator twice per frame.
  EXPECT_EQ(world.Get<AnimatorSystem>()->animatorCount(), 1u);
  EXPECT_TRUE(animator->IsInState("walk"));
  figure->SetActive(false);
  figure->SetActive(true);
  // Checked without a step in between, so these are the kept values and not ones reached again
  // through a transition.
  EXPECT_TRUE(animator->GetBool("walk"));
  EXPECT_TRUE(animator->IsInState("walk"));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndIgnored) {
  LogCapture log;
  animator->SetBool("run", true);
  animator->SetBool("run", true);
  EXPECT_FALSE(animator->GetBool("run"));
  animator->SetFloat("walk", 1);  // wrong type
  animator->Play("fly");
  EXPECT_TRUE(animator->IsInState("idle"));
  // One error each for the unknown parameter, the wrong type and the unknown state. Repeating
  // SetBool and reading the unknown flag add none.
  EXPECT_EQ(log.errors.size(), 3u);
  EXPECT_TRUE(log.HasError("no parameter 'run'"));
  EXPECT_TRUE(log.HasError("'walk' is a bool, not a float"));
  EXPECT_TRUE(log.HasError("no state 'fly'"));
}

TEST_F(AnimatorTest, EventWithNoReceiverIsLoggedOnce) {
  LogCapture log;
  figure->GetComponent<EventSink>()->SetEnabled(false);  // a disabled receiver still receives
  // The sink pointer must not be used after this. The following step lets the removal take effect
  // before any event is due.
  world.Destroy(sink);
  world.step(0.02f);
  animator->SetBool("walk", true);
  animator->Play("walk");
  // Passes the event at 0.5 and 1.5, so two deliveries fail but only one error is expected.
  Run(2.0f);
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_TRUE(log.HasError("calls 'Step'"));
}

TEST(AnimatorData, ControllerFromAResourceOrSceneDataAndEnabledBeforeTheSystem) {
  RegisterAnimComponents();
  World world{WorldConfig{"", true, 1}};
  // A controller resource has the shape of a prefab, with the controller data held by an
  // AnimatorController component. The scene below refers to it in lower case, so lookup must
  // ignore case.
  world.resources().Add("Anim/Door", json{{"name", "Door"},
                                          {"components", json::array({{{"type", "AnimatorController"}, {"controller", Controller()}}})}});
  json scene = json::parse(R"({"objects": [
    {"name": "A", "components": [{"type": "Animator", "controller": "anim/door"}], "children": [{"name": "Arm"}]}
  ]})");
  world.scenes().AddScene("s", scene);
  world.scenes().LoadScene("s");
  world.step(0.02f);
  Animator* a = world.Find("A")->GetComponent<Animator>();
  ASSERT_TRUE(a->hasController());
  a->SetBool("walk", true);
  a->Play("walk", 0.25f);
  world.step(0.02f);  // no system yet: nothing moves
  EXPECT_EQ(world.Find("Arm")->transform().localPosition().x, 0.0f);
  AnimatorSystem::Install(world);
  world.step(0.02f);
  // The time missed before the system existed is not caught up: 0.25 + 0.02 = 0.27, times 2 is
  // 0.54. The animator, enabled earlier, must be picked up by Install.
  EXPECT_NEAR(world.Find("Arm")->transform().localPosition().x, 0.54f, 1e-4f);
}

// A crowd on one controller resource reads one parse of it; each keeps its own state, a
// replaced resource is parsed afresh, and a controller with a problem is reported by each.
TEST(AnimatorData, AnimatorsOnOneResourceShareItsParseButNotTheirState) {
  RegisterAnimComponents();
  World world{WorldConfig{"", true, 1}};
  InstallAnimSystem(world);
  auto resource = [](const json& controller) {
    return json{{"name", "Door"},
                {"components", json::array({{{"type", "AnimatorController"}, {"controller", controller}}})}};
  };
  world.resources().Add("Anim/Door", resource(Controller()));
  // Each figure gets its own Arm before the controller is set, so the shared clips bind to
  // separate objects.
  auto make = [&world](const char* name) {
    GameObject* go = world.CreateGameObject(name);
    world.CreateGameObject("Arm", &go->transform());
    Animator* a = go->AddComponent<Animator>();
    a->SetController("Anim/Door");
    return a;
  };
  Animator* a = make("A");
  Animator* b = make("B");
  ASSERT_TRUE(a->hasController());
  // Compares addresses, not contents: both must point to the same parsed controller.
  EXPECT_EQ(a->controller(), b->controller());
  a->SetBool("walk", true);
  world.step(0.02f);
  EXPECT_TRUE(a->IsInState("walk"));
  EXPECT_TRUE(b->IsInState("idle"));
  EXPECT_FALSE(b->GetBool("walk"));

  json changed = Controller();
  changed["defaultState"] = "walk";
  world.resources().Add("Anim/Door", resource(changed));
  Animator* c = make("C");
  EXPECT_NE(c->controller(), a->controller());
  // Checked before any step, because the walk flag is off and the next step would take the
  // transition back to idle.
  EXPECT_TRUE(c->IsInState("walk"));
  // A still reads its old parse after the resource was replaced, and idle is index 0 there.
  EXPECT_EQ(a->controller()->defaultState, 0);

  json bad = Controller();
  bad["defaultState"] = "nap";
  world.resources().Add("Anim/Door", resource(bad));
  LogCapture log;
  // Both load the same faulty resource. If a failed parse were shared silently, only D would be
  // named in the log.
  make("D");
  make("E");
  EXPECT_TRUE(log.HasError("Animator on 'D'"));
  EXPECT_TRUE(log.HasError("Animator on 'E'"));
}

TEST(AnimatorData, BadControllersAreReportedWhereTheyAreWritten) {
  RegisterAnimComponents();
  struct Case {
    const char* edit;  // JSON merge patch on the good controller
    const char* error;
  };
  // A merge patch combines objects key by key but replaces arrays whole. Patching Walk's tracks
  // therefore leaves its length and the other clips alone, while a transitions patch drops all
  // three original ones.
  const std::vector<Case> cases = {
      {R"({"states": []})", "'states' must be a non-empty list"},
      {R"({"defaultState": "nap"})", "'defaultState': no state named \"nap\""},
      {R"({"transitions": [{"from": "idle", "to": "walk"}]})", "needs conditions or an exitTime"},
      {R"({"transitions": [{"from": "idle", "to": "walk", "conditions": [["jump", "if"]]}]})", "no parameter named 'jump'"},
      {R"({"transitions": [{"from": "idle", "to": "walk", "conditions": [["rate", "if"]]}]})", "mode 'if' does not fit parameter 'rate'"},
      {R"({"clips": {"Walk": {"tracks": [{"path": "Arm", "property": "colour", "keys": [[0, 1, 1, 1]]}]}}})", "'property' must be"},
      {R"({"clips": {"Walk": {"tracks": [{"path": "Arm", "property": "position", "keys": [[1, 0, 0, 0], [0, 1, 0, 0]]}]}}})",
       "increasing order"},
      {R"({"clips": {"Walk": {"events": [{"normalizedTime": 2, "op": "Step"}]}}})", "event 0: expected"},
  };
  for (const Case& c : cases) {
    // A fresh world and log per row keep one row's error from satisfying another's check.
    World world{WorldConfig{"", true, 1}};
    json controller = Controller();
    controller.merge_patch(json::parse(c.edit));
    json prefab = {{"name", "Bad"}, {"components", json::array({{{"type", "AnimatorController"}, {"controller", controller}}})}};
    LogCapture log;
    EXPECT_GT(SceneLoader::Validate(world, prefab, "resources/Anim/Bad.json", false), 0) << c.edit;
    // The log may be empty when this check fails, so the message tests for that before reading the
    // first entry.
    EXPECT_TRUE(log.HasError(c.error)) << c.edit << "\n" << (log.errors.empty() ? "" : log.errors.front());
  }
}

TEST(AnimatorData, MissingChildIsReportedAndTheRestAnimates) {
  RegisterAnimComponents();
  World world{WorldConfig{"", true, 1}};
  InstallAnimSystem(world);
  GameObject* go = world.CreateGameObject("Lonely");
  Animator* a = go->AddComponent<Animator>();
  json c = Controller();
  // The path "." means the animated object itself. In these brace lists, pairs that start with a
  // string become an object, while the numeric keys stay nested arrays.
  c["clips"]["Walk"]["tracks"].push_back({{"path", "."}, {"property", "scale"}, {"keys", {{0, 1, 1, 1}, {1, 3, 1, 1}}}});
  LogCapture log;
  a->SetControllerData(c);
  a->SetBool("walk", true);
  a->Play("walk", 0.5f);
  // A step of zero length still applies the pose. Walk stands at 0.5, so scale x is half way from
  // 1 to 3.
  world.step(0.0f);
  EXPECT_TRUE(log.HasError("'Lonely' has no child 'Arm'"));
  EXPECT_NEAR(go->transform().localScale().x, 2.0f, 1e-4f);
}
