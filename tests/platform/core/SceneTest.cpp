/*
 * Checks how scene and prefab JSON becomes live objects in a World, and what the loader reports
 * when the data is wrong. The loading tests register scenes or resources, call LoadScene, step the
 * world and then look objects up by name, path or tag. A request and its effect are apart, so the
 * assertions come after a step. The validation tests skip loading and pass JSON straight to
 * SceneLoader::Validate, reading its error count together with the messages a LogCapture
 * collected.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestComponents.h"
#include "core/Log.h"
#include "core/SceneLoader.h"

using namespace dh;
using Json = nlohmann::json;

namespace {
// Builds a scene of one object with one Tunable. Json::array is spelled out because the library
// otherwise decides between object and array from the shape of a brace list.
Json SceneWith(const char* objectName, const char* tunableText = "") {
  return Json{{"objects", Json::array({{{"name", objectName},
                                         {"components", Json::array({{{"type", "Tunable"}, {"text", tunableText}}})}}})}};
}

// Requests a scene change from Update, once.
class Changer : public Component {
 public:
  std::string to;
  void Update() override {
    // A non-empty name is the pending request. Clearing it below keeps later frames from asking
    // for the scene again.
    if (!to.empty()) world().scenes().LoadScene(to);
    to.clear();
  }
};
}  // namespace

TEST(Scenes, LoadRequestedDuringUpdateTakesEffectNextFrame) {
  // Scene data names the component only by the string "Tunable", so the test touches the type
  // itself before anything looks it up by name.
  dhtest::Tunable::StaticType();
  World world{WorldConfig{"", true, 1}};
  world.scenes().AddScene("one", SceneWith("inOne"));
  world.scenes().AddScene("two", SceneWith("inTwo"));
  world.scenes().LoadScene("one");
  world.step(0.01f);
  ASSERT_NE(world.Find("inOne"), nullptr);
  // The keeper belongs to no scene and is marked to outlive scene changes, so its Changer can ask
  // for the second scene and still be found once inOne is gone.
  GameObject* keeper = world.CreateGameObject("keeper");
  world.DontDestroyOnLoad(keeper);
  Changer* ch = keeper->AddComponent<Changer>();
  ch->to = "two";
  // The request is made during this step. Scene one and its object must last to the end of it; the
  // switch shows only after the following step.
  world.step(0.01f);
  EXPECT_EQ(world.scenes().activeSceneName(), "one");
  EXPECT_NE(world.Find("inOne"), nullptr);
  world.step(0.01f);
  EXPECT_EQ(world.scenes().activeSceneName(), "two");
  EXPECT_EQ(world.Find("inOne"), nullptr);
  EXPECT_NE(world.Find("inTwo"), nullptr);
  EXPECT_NE(world.Find("keeper"), nullptr);
}

TEST(Scenes, UnknownSceneIsLoggedAndChangesNothing) {
  dhtest::Tunable::StaticType();
  World world{WorldConfig{"", true, 1}};
  world.scenes().AddScene("one", SceneWith("inOne"));
  world.scenes().LoadScene("one");
  world.step(0.01f);
  LogCapture cap;
  // An unknown name and an index past the single registered scene both fail at the call itself.
  // The step after them shows that no change was left queued.
  EXPECT_FALSE(world.scenes().LoadScene("atlantis"));
  EXPECT_FALSE(world.scenes().LoadScene(99));
  world.step(0.01f);
  EXPECT_EQ(world.scenes().activeSceneName(), "one");
  EXPECT_NE(world.Find("inOne"), nullptr);
  EXPECT_TRUE(cap.HasError("atlantis"));
}

TEST(Scenes, FieldsFromDataReachMembersAndReferencesResolve) {
  dhtest::Tunable::StaticType();
  World world{WorldConfig{"", true, 1}};
  Json scene = Json::parse(R"({
    "objects": [
      {"name": "Canvas", "children": [{"name": "Panel", "active": false}]},
      {"name": "Thing", "position": [1, 2, 3], "rotation": [0, 90, 0], "tag": "Bot", "layer": "IgnoreRaycast",
       "components": [{"type": "Tunable", "count": 4, "speed": 2.5, "flag": true, "text": "文本",
                       "offset": [0, 1, 0], "tint": "#ff000080", "target": "Canvas/Panel", "numbers": [1, 2, 3],
                       "curve": [[0, 0], [1, 10]],
                       "onClick": [{"target": "Thing", "component": "Tunable", "op": "Say", "arg": "clicked"},
                                   {"target": "Thing", "component": "Tunable", "op": "Bump"}]}]}
    ]})");
  world.scenes().AddScene("s", scene);
  world.scenes().LoadScene("s");
  world.step(0.01f);
  GameObject* thing = world.FindWithTag("Bot");
  ASSERT_NE(thing, nullptr);
  // The layer is given by name and stored as a number, here 2.
  EXPECT_EQ(thing->layer(), 2);
  EXPECT_NEAR(thing->transform().eulerAngles().y, 90, 1e-3f);
  auto* t = thing->GetComponent<dhtest::Tunable>();
  EXPECT_EQ(t->count, 4);
  EXPECT_FLOAT_EQ(t->speed, 2.5f);
  EXPECT_TRUE(t->flag);
  EXPECT_EQ(t->text, "文本");
  // The last two digits of #ff000080 are alpha: 0x80 is 128, hence 128/255, about 0.502.
  EXPECT_NEAR(t->tint.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(t->numbers, (std::vector<int>{1, 2, 3}));
  // Halfway between the keys (0, 0) and (1, 10) the curve gives 5.
  EXPECT_FLOAT_EQ(t->curve.Evaluate(0.5f), 5.0f);
  // The path Canvas/Panel has to resolve although Panel is inactive.
  ASSERT_TRUE(t->target);
  EXPECT_EQ(t->target->name(), "Panel");
  // Both entries run: Say stores its argument, Bump raises bumps from 0 to 1.
  t->onClick.Invoke();
  EXPECT_EQ(t->lastArg, "clicked");
  EXPECT_EQ(t->bumps, 1);
}

TEST(Scenes, ValidationNamesFileObjectAndKey) {
  dhtest::Tunable::StaticType();
  World world{WorldConfig{"", true, 1}};
  struct Case {
    const char* data;
    const char* mustMention;
  };
  const Case cases[] = {
      {R"({"objects":[{"name":"Door","components":[{"type":"Tunable","sped":3}]}]})", "object 'Door': key 'sped'"},
      {R"({"objects":[{"name":"Door","components":[{"type":"NoSuchClass"}]}]})", "NoSuchClass"},
      {R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Tunable","count":"x"}]}]}]})", "object 'A/B': key 'count'"},
      {R"({"objects":[{"name":"A","components":[{"type":"Tunable","target":"Nowhere/Else"}]}]})", "Nowhere/Else"},
      {R"({"objects":[{"name":"A","components":[{"type":"Tunable","onClick":[{"target":"A","component":"Tunable","op":"Fly"}]}]}]})", "Fly"},
      {R"({"objects":[{"name":"A","colour":[1,1,1]}]})", "key 'colour'"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case makes errors[0] this case's own first message; the assertion on
    // errors guards that index.
    LogCapture cap;
    int errors = SceneLoader::Validate(world, Json::parse(c.data), "scenes/test.json", true);
    EXPECT_GT(errors, 0) << c.data;
    ASSERT_FALSE(cap.errors.empty()) << c.data;
    EXPECT_NE(cap.errors[0].find("scenes/test.json"), std::string::npos) << cap.errors[0];
    EXPECT_TRUE(cap.HasError(c.mustMention)) << c.data << " -> " << cap.errors[0];
  }
  // Validation reports on objects without leaving them in the world.
  EXPECT_EQ(world.objectCount(), 0u);
  EXPECT_EQ(SceneLoader::Validate(world, SceneWith("Fine"), "scenes/ok.json", true), 0);
}

TEST(Scenes, PrefabInstanceWithOverrides) {
  dhtest::Tunable::StaticType();
  World world{WorldConfig{"", true, 1}};
  world.resources().Add("Rig", Json::parse(R"({"name":"Rig","components":[{"type":"Tunable","count":1,"target":"Head"}],
      "children":[{"name":"Head","components":[{"type":"Tunable","count":2}]}]})"));
  // The instance asks for "rig" while the resource is "Rig", so the lookup must accept a different
  // case. A component type or child name that the prefab has is overridden in place; a child name
  // it lacks is added.
  world.scenes().AddScene("s", Json::parse(R"({"objects":[{"prefab":"rig","name":"Player","position":[0,5,0],
      "components":[{"type":"Tunable","count":10}],
      "children":[{"name":"Head","components":[{"type":"Tunable","text":"over"}]},{"name":"Extra"}]}]})"));
  world.scenes().LoadScene("s");
  world.step(0.01f);
  GameObject* p = world.Find("Player");
  ASSERT_NE(p, nullptr);
  auto* root = p->GetComponent<dhtest::Tunable>();
  EXPECT_EQ(root->count, 10);
  // The override sets only count, so the prefab's target survives, and its path "Head" resolves
  // although the root is now called Player.
  ASSERT_TRUE(root->target);
  EXPECT_EQ(root->target->name(), "Head");
  auto* head = world.Find("Player/Head")->GetComponent<dhtest::Tunable>();
  EXPECT_EQ(head->count, 2);
  EXPECT_EQ(head->text, "over");
  EXPECT_NE(world.Find("Player/Extra"), nullptr);
  // Head was merged and Extra added, which makes 2 children and not 3.
  EXPECT_EQ(p->transform().childCount(), 2);
}

// Outside data nested thousands of levels deep must not overflow the stack: the loader stops at
// a depth no real scene comes near, says so once per cut, and keeps what is above it.
TEST(Scenes, ObjectsNestedTooDeepAreCutWithAnError) {
  World world{WorldConfig{"", true, 1}};
  for (int depth : {10, 64, 65, 1000}) {
    // Built by moves only: copying JSON this deep recurses, and the test is about the loader.
    Json leaf = {{"name", "L"}};
    // The leaf is level 1 and each pass wraps it once more, so 65 is the first depth past the
    // limit of 64.
    for (int i = 1; i < depth; ++i) {
      Json parent = {{"name", "L"}, {"children", Json::array()}};
      parent["children"].push_back(std::move(leaf));
      leaf = std::move(parent);
    }
    Json scene = {{"objects", Json::array()}};
    scene["objects"].push_back(std::move(leaf));
    LogCapture cap;
    const int errors = SceneLoader::Validate(world, scene, "scenes/deep.json", true);
    if (depth <= 64) {
      EXPECT_EQ(errors, 0) << depth;
    } else {
      // A single chain is cut in a single place, so 1000 levels give one error just as 65 do.
      EXPECT_EQ(errors, 1) << depth;
      EXPECT_TRUE(cap.HasError("nested deeper than 64")) << depth;
    }
  }
  EXPECT_EQ(world.objectCount(), 0u);
}
