/*
 * Checks how a World is searched and addressed: finding objects by name, path or tag,
 * instantiating resources, sending text messages to components and reading fields back as JSON.
 * Each test builds its own World, so names can repeat between tests. The messages and registry
 * tests use the Tunable component, whose operations and fields are reached by name. Refused input
 * is checked through LogCapture, which is opened after the set-up so that the counted error lines
 * belong to the calls under test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestComponents.h"
#include "core/Log.h"

using namespace dh;
using Json = nlohmann::json;

TEST(Find, SeesActiveObjectsOnly) {
  World world{WorldConfig{"", true, 1}};
  GameObject* parent = world.CreateGameObject("parent");
  world.CreateGameObject("child", &parent->transform());
  GameObject* lone = world.CreateGameObject("lone");
  lone->SetTag("Player");
  // A child is found by its bare name as well as by its path from the parent.
  EXPECT_NE(world.Find("child"), nullptr);
  EXPECT_NE(world.Find("parent/child"), nullptr);
  parent->SetActive(false);
  // Switching off the parent hides the child too, though the child's own flag was not changed.
  EXPECT_EQ(world.Find("child"), nullptr);
  EXPECT_EQ(world.Find("parent"), nullptr);
  EXPECT_NE(world.FindIncludingInactive("child"), nullptr);
  EXPECT_EQ(world.FindWithTag("Player"), lone);
  lone->SetActive(false);
  EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

TEST(Find, RenamedInstanceIsFoundByItsNewNameAtOnce) {
  World world{WorldConfig{"", true, 1}};
  // The resource path and the name inside the data differ, so the object starts out under a name
  // that is not its path.
  world.resources().Add("UI/infobox", Json{{"name", "infobox_prefab"}});
  GameObject* go = world.Instantiate("ui/INFOBOX");
  ASSERT_NE(go, nullptr);
  go->SetName("infobox");
  // No frame is stepped between the rename and the lookup, so the name lookup must be current at
  // once, and the old name must stop matching.
  EXPECT_EQ(world.Find("infobox"), go);
  EXPECT_EQ(world.Find("infobox_prefab"), nullptr);
}

TEST(Find, SameNameSeveralObjectsPrefersAnActiveOne) {
  World world{WorldConfig{"", true, 1}};
  GameObject* a = world.CreateGameObject("twin");
  GameObject* b = world.CreateGameObject("twin");
  a->SetActive(false);
  // a was created first, so getting b shows that being active counts for more than creation order.
  EXPECT_EQ(world.Find("twin"), b);
}

TEST(Resources, InstantiateResolvesFolderCaseAndMissingIsLogged) {
  World world{WorldConfig{"", true, 1}};
  world.resources().Add("Sound/doorOpen", Json{{"name", "door"}, {"components", Json::array({{{"type", "Tunable"}, {"count", 3}}})}});
  // The spellings differ from the stored path in the folder, and the last in the file name as
  // well.
  for (const char* path : {"Sound/doorOpen", "sound/doorOpen", "SOUND/DOOROPEN"}) {
    GameObject* go = world.Instantiate(path);
    ASSERT_NE(go, nullptr) << path;
    // The 3 comes from the resource's component data, so the fields were applied and not just the
    // component added.
    EXPECT_EQ(go->GetComponent<dhtest::Tunable>()->count, 3);
  }
  LogCapture cap;
  EXPECT_EQ(world.Instantiate("Sound/nothing"), nullptr);
  EXPECT_TRUE(cap.HasError("Sound/nothing"));
}

TEST(Transform, ParentingKeepsOrTakesTheWorldPose) {
  World world{WorldConfig{"", true, 1}};
  GameObject* parent = world.CreateGameObject("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quat::Euler(0, 90, 0));
  GameObject* a = world.CreateGameObject("a");
  a->transform().SetPosition({1, 2, 3});
  // With true the world position stays at (1, 2, 3), although the parent is moved and turned; the
  // local pose has to absorb the difference.
  a->transform().SetParent(&parent->transform(), true);
  EXPECT_NEAR(a->transform().position().x, 1, 1e-4f);
  EXPECT_NEAR(a->transform().position().z, 3, 1e-4f);
  GameObject* b = world.CreateGameObject("b");
  b->transform().SetLocalPosition({0, 0, 1});
  // With false the local position is kept, so the object moves in the world.
  b->transform().SetParent(&parent->transform(), false);
  // Local (0,0,1) under a parent yawed 90 at x=10 is world (11, 0, 0).
  EXPECT_NEAR(b->transform().position().x, 11, 1e-4f);
  EXPECT_NEAR(b->transform().position().z, 0, 1e-4f);
  EXPECT_EQ(b->transform().parent(), &parent->transform());
}

TEST(Transform, LookAtAndDirectionsAfterYaw) {
  World world{WorldConfig{"", true, 1}};
  Transform& t = world.CreateGameObject("t")->transform();
  t.SetEulerAngles({0, 90, 0});
  // A yaw of 90 turns forward from +z to +x and right from +x to -z.
  EXPECT_NEAR(t.forward().x, 1, 1e-5f);
  EXPECT_NEAR(t.right().z, -1, 1e-5f);
  t.SetPosition({0, 0, 0});
  t.LookAt(Vec3{0, 0, -5});
  EXPECT_NEAR(t.forward().z, -1, 1e-5f);
  EXPECT_NEAR(t.eulerAngles().y, 180, 1e-3f);
  // The turn adds to the yaw of 180 left by LookAt, giving 225.
  t.Rotate({0, 45, 0});
  EXPECT_NEAR(t.eulerAngles().y, 225, 1e-3f);
}

TEST(Components, AddWithFieldsThenDestroyThatComponent) {
  World world{WorldConfig{"", true, 1}};
  dhtest::Recorder::StaticType();
  GameObject* go = world.CreateGameObject("host");
  Json fields = {{"count", 7}, {"text", "你好"}};
  Component* c = go->AddComponent("Tunable", &fields);
  ASSERT_NE(c, nullptr);
  auto* t = go->GetComponent<dhtest::Tunable>();
  EXPECT_EQ(t->count, 7);
  EXPECT_EQ(t->text, "你好");
  Ref<dhtest::Tunable> h = t;
  // Destroys the one component, not its object: the host is still found after the frame.
  world.Destroy(t);
  EXPECT_TRUE(h);  // until the end of the frame
  world.step(0.01f);
  EXPECT_FALSE(h);
  EXPECT_EQ(go->GetComponent<dhtest::Tunable>(), nullptr);
  EXPECT_NE(world.Find("host"), nullptr);
}

TEST(Messages, SendMessageCallsOperationWithTextAndLogsUnknown) {
  World world{WorldConfig{"", true, 1}};
  auto* t = world.CreateGameObject("ADSS")->AddComponent<dhtest::Tunable>();
  EXPECT_TRUE(world.SendMessage("ADSS", "Say", "奖励"));
  EXPECT_EQ(t->lastArg, "奖励");
  // The argument is sent as text and the operation reads it as the number 5.
  EXPECT_TRUE(world.SendMessage("ADSS", "Add", "5"));
  EXPECT_EQ(t->count, 5);
  LogCapture cap;
  EXPECT_FALSE(world.SendMessage("ADSS", "Nope", ""));
  EXPECT_FALSE(world.SendMessage("Nobody", "Say", "x"));
  // One line for the unknown operation and one for the unknown object.
  EXPECT_EQ(cap.errors.size(), 2u);
}

// Host callbacks arrive as text: a value the operation cannot mean is refused with one line,
// never read as some default.
TEST(Messages, ArgumentsThatDoNotReadAreRefusedNotDefaulted) {
  World world{WorldConfig{"", true, 1}};
  auto* t = world.CreateGameObject("Music")->AddComponent<dhtest::Tunable>();
  // Both start away from false and 0, so a refused value that was quietly read as such a default
  // would show as a change.
  t->flag = true;
  t->speed = 2;
  const struct {
    const char* op;
    const char* arg;
    bool taken;
  } cases[] = {
      {"SetFlag", "yes", false}, {"SetFlag", "\xff", false}, {"SetFlag", "", false},
      {"SetSpeed", "nan", false}, {"SetSpeed", "inf", false}, {"SetSpeed", "-infinity", false},
      {"SetSpeed", "1.5x", false}, {"SetSpeed", "0.5", true},  {"SetFlag", "0", true},
      {"SetFlag", "true", true},
  };
  for (const auto& c : cases) {
    // Taken afresh for each case, because the accepted cases change the values.
    const bool flag = t->flag;
    const float speed = t->speed;
    LogCapture cap;
    // True either way: the object has the operation; the refusal is the error line.
    EXPECT_TRUE(world.SendMessage("Music", c.op, c.arg)) << c.op << "(" << c.arg << ")";
    EXPECT_EQ(cap.errors.size(), c.taken ? 0u : 1u) << c.op << "(" << c.arg << ")";
    if (!c.taken) {
      EXPECT_EQ(t->flag, flag) << c.op << "(" << c.arg << ")";
      EXPECT_EQ(t->speed, speed) << c.op << "(" << c.arg << ")";
    }
  }
  // Left by the one accepted speed. The flag went to false with "0" and back to true with the last
  // case.
  EXPECT_EQ(t->speed, 0.5f);
  EXPECT_TRUE(t->flag);
}

TEST(Messages, ErrorLinesQuoteAtMostAShortPrefixOfOutsideValues) {
  World world{WorldConfig{"", true, 1}};
  world.CreateGameObject("ADSS")->AddComponent<dhtest::Tunable>();
  // 1 << 20 is 1048576 bytes, the size the error lines must name.
  const std::string huge(1 << 20, 'x');
  LogCapture cap;
  // The oversized text is tried in each position in turn: object name, operation and argument.
  EXPECT_FALSE(world.SendMessage(huge, "Say", "x"));
  EXPECT_FALSE(world.SendMessage("ADSS", huge, "x"));
  EXPECT_TRUE(world.SendMessage("ADSS", "Add", huge));  // has the operation, refuses the text
  ASSERT_EQ(cap.errors.size(), 3u);
  for (const std::string& line : cap.errors) {
    // Far below the input's size, so the line can hold no more than a short piece of it.
    EXPECT_LT(line.size(), 400u);
    EXPECT_NE(line.find("(1048576 bytes)"), std::string::npos) << line;
  }
  // A cut never splits a Chinese character.
  std::string text = "a";
  for (int i = 0; i < 60; ++i) text += "奖";  // 3 bytes each: byte 120 is inside one
  const std::string quoted = Log::Quote(text);
  // The letter and 39 characters take 1 + 39 * 3 = 118 bytes, and a 40th would end at 121, past
  // the cut at 120. The whole text is 1 + 60 * 3 = 181 bytes.
  EXPECT_EQ(quoted, text.substr(0, 118) + "... (181 bytes)");
}

// What data set reads back through the same table, so routes can check a component's state.
TEST(Registry, FieldsReadBackAsTheJsonThatWouldSetThem) {
  World world{WorldConfig{"", true, 1}};
  GameObject* target = world.CreateGameObject("Door");
  auto* t = world.CreateGameObject("Box")->AddComponent<dhtest::Tunable>();
  t->count = 7;
  // 2.5, like the tint values 0.5 and 0.25, is exact in a float, so it can be compared with the
  // JSON number without a tolerance.
  t->speed = 2.5f;
  t->flag = true;
  t->text = "钥匙";
  t->offset = {1, 2, 3};
  t->tint = {0.5f, 0.25f, 1, 1};
  t->numbers = {1, 2};
  const TypeInfo& type = t->type();
  const struct {
    const char* field;
    Json value;
  } cases[] = {{"count", 7}, {"speed", 2.5}, {"flag", true}, {"text", "钥匙"},
               {"offset", Json::array({1, 2, 3})}, {"tint", Json::array({0.5, 0.25, 1, 1})},
               {"numbers", Json::array({1, 2})}, {"target", nullptr}};
  for (const auto& c : cases) {
    const FieldInfo* f = type.FindField(c.field);
    ASSERT_NE(f, nullptr) << c.field;
    // Calling an empty std::function would throw, so a field without a getter stops the test here
    // with its name.
    ASSERT_TRUE(f->get) << c.field;
    EXPECT_EQ(f->get(*t), c.value) << c.field;
  }
  t->target = target;
  // A reference that is set reads back as the name of its object.
  EXPECT_EQ(type.FindField("target")->get(*t), "Door");
}
