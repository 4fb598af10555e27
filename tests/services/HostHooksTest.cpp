/*
 * Drives the menu components that talk to the host, and MyHelper's lookups, in a headless
 * ServicesTestWorld. The hook tests take rows from one table and build a one-entry menu as scene
 * JSON; entering it enables the hook, which puts its question to the scripted host, and the answer
 * reaches the entry on a later frame. So answers are scripted before Enter, and frames are stepped
 * before an outcome is read. The MyHelper tests build an object tree by hand and check search
 * order, typed lookup and the creation of service components.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Settings.h"
#include "services/ADSS.h"
#include "services/EmailManager.h"
#include "services/MyHelper.h"
#include "services/ServicesTestWorld.h"
#include "services/adcontroller.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace duskhouse;
using dh::GameObject;
using dh::Json;
using dhtest::CanvasWith;
using dhtest::Obj;
using dhtest::ServicesTestWorld;

namespace {

// Later tests pick rows by index (0 is the mail hook, 1 to 3 are paired with their tap methods),
// so the order matters and a new row belongs at the end.
const struct Hook {
  const char* component;
  const char* hostMethod;
  const char* callback;
} kHooks[] = {
    {"EmailManager", "SetEmail", "setEmail"},
    {"HWZhuXiao", "SetZhuXiao", "setZhuXiao"},
    {"MoreGameManager", "SetMoreGame", "setMoreGame"},
    {"PolicyManager", "SetPolicy", "setPolicy"},
};

// A menu entry "Entry" under the canvas: picture, button, the hook and, for the mail hook, the
// label it fills.
Json MenuWithEntry(const Hook& hook, const char* testValue = "-1") {
  // TestValue travels to the host as the third argument of the question, after the object name and
  // the callback name; the first test shows this with "probe".
  Json comp{{"type", hook.component}, {"TestValue", testValue}};
  if (std::string(hook.component) == "EmailManager") comp["EmailNum"] = "Canvas/Entry/Label";
  return Json::array({CanvasWith(Json::array(
      {Obj("Entry", Json::array({{{"type", "Image"}}, {{"type", "Button"}}, comp}),
           Json::array({Obj("Label", Json::array({{{"type", "Text"}, {"text", "客服"}}}))}))}))});
}

// An index past the recorded calls gives a marker that matches no real argument list, so the
// comparison fails readably instead of reading out of range.
std::vector<std::string> Args(const dh::ScriptedHost& host, size_t i) {
  return i < host.calls().size() ? host.calls()[i].args : std::vector<std::string>{"<no call>"};
}

TEST(HostHooks, EachEnablingAsksTheHostAndMinusOneHidesTheElement) {
  for (const Hook& hook : kHooks) {
    ServicesTestWorld t;
    // The answer is addressed with the object name and callback from the question itself, so one
    // script fits every row of the table.
    t.host->AddAnswer(hook.hostMethod, {"$1", "$2", "-1"});
    t.Enter("menu", MenuWithEntry(hook, "probe"));
    ASSERT_EQ(t.Calls(hook.hostMethod), 1u) << hook.component;
    EXPECT_EQ(Args(*t.host, 0), (std::vector<std::string>{"Entry", hook.callback, "probe"}))
        << hook.component;
    // Looked up while the entry is still active: Find passes over inactive objects, and the
    // pointer is needed again after the hiding.
    GameObject* entry = t.Find("Canvas/Entry");
    ASSERT_NE(entry, nullptr) << hook.component;  // the answer comes a frame later
    t.Step();
    EXPECT_FALSE(entry->activeSelf()) << hook.component;

    // Shown again, for instance with the panel that holds it: it asks again.
    entry->SetActive(true);
    // No frame is stepped before this count: the question goes out during SetActive itself, and
    // only the answer waits.
    EXPECT_EQ(t.Calls(hook.hostMethod), 2u) << hook.component;
    t.Step();
    EXPECT_FALSE(entry->activeSelf()) << hook.component;
    // The streamed text is evaluated only when the expectation fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(t.log.errors.empty()) << hook.component << ": " << t.log.errors.front();
  }
}

TEST(HostHooks, AnyOtherAnswerLeavesTheEntryAlone) {
  for (const Hook& hook : kHooks) {
    if (std::string(hook.component) == "EmailManager") continue;  // its answer is the address
    // The value with a trailing space shows that the comparison with "-1" is exact, with no
    // trimming and no conversion to a number.
    for (const char* answer : {"1", "", "-1 "}) {
      ServicesTestWorld t;
      t.host->AddAnswer(hook.hostMethod, {"$1", "$2", answer});
      t.Enter("menu", MenuWithEntry(hook));
      t.Step(2);
      // Find returning the entry is the proof that it is still shown.
      EXPECT_TRUE(t.Find("Canvas/Entry") != nullptr) << hook.component << " '" << answer << "'";
    }
  }
}

TEST(HostHooks, WithoutAnAnswerTheEntryKeepsWhatTheSceneGaveIt) {
  for (const Hook& hook : kHooks) {
    ServicesTestWorld t;
    // With the question refused no callback arrives, so even the mail hook must leave its label as
    // the scene wrote it.
    t.host->Refuse(hook.hostMethod);
    t.Enter("menu", MenuWithEntry(hook));
    t.Step(3);
    ASSERT_NE(t.Find("Canvas/Entry"), nullptr) << hook.component;
    EXPECT_EQ(t.LabelText("Label"), "客服") << hook.component;
  }
}

TEST(EmailManager, AMailboxNameBecomesTheFullSupportAddressOnTheSettingsDomain) {
  for (const char* domain : {"moonquill.example", "help.duskhouse.test"}) {
    ServicesTestWorld t;
    // Set before the scene is entered, so the domain is in place whenever the hook reads it.
    t.world->Get<dh::Settings>()->supportMailDomain = domain;
    t.host->AddAnswer("SetEmail", {"$1", "$2", "kefu"});
    t.Enter("menu", MenuWithEntry(kHooks[0]));
    t.Step();
    EXPECT_EQ(t.LabelText("Label"), std::string("客服邮箱：kefu@") + domain);
    // A label to read, not a link.
    EXPECT_FALSE(t.Find("Canvas/Entry")->GetComponent<dh::Button>()->IsInteractable());
  }
}

TEST(EmailManager, ANameThatCannotMakeAnAddressIsLoggedAndTheLabelKept) {
  // An empty name leaves nothing before the '@', and a name that already has one would end up with
  // two. Both are refused with an error, and the entry stays visible.
  for (const char* answer : {"", "kefu@elsewhere.example"}) {
    ServicesTestWorld t;
    t.host->AddAnswer("SetEmail", {"$1", "$2", answer});
    t.Enter("menu", MenuWithEntry(kHooks[0]));
    t.Step();
    EXPECT_EQ(t.LabelText("Label"), "客服") << answer;
    EXPECT_TRUE(t.log.HasError("cannot make a support address")) << answer;
    EXPECT_NE(t.Find("Canvas/Entry"), nullptr);
  }
}

// One enabling from Enter and three from the loop make four. With a listener added at each, the
// two presses below would give eight host calls instead of two.
TEST(HostHooks, TapsAreWiredOnceHoweverOftenTheEntryIsEnabled) {
  const struct {
    const Hook& hook;
    const char* tapMethod;
  } cases[] = {{kHooks[1], "CleanPackageData"}, {kHooks[2], "MoreGame"}, {kHooks[3], "Policy"}};
  for (const auto& c : cases) {
    ServicesTestWorld t;
    t.Enter("menu", MenuWithEntry(c.hook));
    GameObject* entry = t.Find("Canvas/Entry");
    for (int i = 0; i < 3; ++i) {
      entry->SetActive(false);
      entry->SetActive(true);
    }
    // This tap goes through the input and needs frames to be handled, while Press below fires the
    // button directly; together they account for the two calls expected.
    ASSERT_TRUE(t.input->TapUi("Entry"));
    t.Step(2);
    entry->GetComponent<dh::Button>()->Press();
    EXPECT_EQ(t.Calls(c.tapMethod), 2u) << c.hook.component;
    for (const auto& call : t.host->calls()) {
      if (call.method == c.tapMethod) {
        EXPECT_TRUE(call.args.empty()) << c.hook.component;
      }
    }
    EXPECT_EQ(entry->GetComponent<dh::Button>()->onClick.listenerCount(), 1u) << c.hook.component;
  }
}

TEST(EmailManager, TheAddressIsNotTappable) {
  ServicesTestWorld t;
  t.Enter("menu", MenuWithEntry(kHooks[0]));
  ASSERT_TRUE(t.input->TapUi("Entry"));
  t.Step(2);
  EXPECT_EQ(t.host->calls().size(), 1u);  // the question at enabling, nothing for the tap
}

// The missing button costs only the tap wiring: the error is logged, yet the question is still
// sent on enabling.
TEST(HostHooks, AnEntryWithoutAButtonIsReportedAndStillAsks) {
  ServicesTestWorld t;
  t.Enter("menu",
          Json::array({CanvasWith(Json::array({Obj(
              "Entry", Json::array({{{"type", "Image"}}, {{"type", "MoreGameManager"}}}))}))}));
  EXPECT_EQ(t.Calls("SetMoreGame"), 1u);
  EXPECT_TRUE(t.log.HasError("has no Button"));
}

// ---- MyHelper ----

struct Tree {
  // P ─┬─ A ── A1 ─┬─ 领取 (deep)
  //    │           └─ Z (az)
  //    ├─ 领取 (direct)
  //    ├─ B ─┬─ C ── Z (cz)
  //    │     └─ Z (bz, hidden)
  //    └─ D ── Z (dz)
  explicit Tree(dh::World& w) : world(w) {
    // Creation order is sibling order, and the expectations rest on it: A comes before the direct
    // 领取, so a search that went down at once would meet the deep one first.
    P = w.CreateGameObject("P");
    A = Make("A", P);
    A1 = Make("A1", A);
    deep = Make("领取", A1);
    az = Make("Z", A1);
    direct = Make("领取", P);
    B = Make("B", P);
    cz = Make("Z", Make("C", B));
    bz = Make("Z", B);
    bz->SetActive(false);
    D = Make("D", P);
    dz = Make("Z", D);
  }
  GameObject* Make(const char* name, GameObject* parent) {
    return world.CreateGameObject(name, &parent->transform());
  }
  dh::World& world;
  // Plain pointers into the world, which owns the objects; the tree must not be used after its
  // world is gone.
  GameObject *P, *A, *A1, *deep, *az, *direct, *B, *cz, *bz, *D, *dz;
};

// The search compares all children of a node, then enters each child in turn. For "Z" below P no
// child matches, so A's subtree is searched to its end and gives az at depth three, although bz
// and dz lie at depth two.
TEST(MyHelper, FindChildLooksAtEachLevelsChildrenBeforeTheirSubtrees) {
  ServicesTestWorld t;
  Tree tree(*t.world);
  const struct {
    GameObject* parent;
    const char* name;
    GameObject* expected;
    const char* why;
  } cases[] = {
      {tree.P, "领取", tree.direct, "a direct child wins over a deeper match met first"},
      {tree.A, "领取", tree.deep, "below A only the deep one exists"},
      {tree.P, "Z", tree.az, "depth first: the first child's subtree before later children's"},
      {tree.B, "Z", tree.bz, "a hidden direct child before the first child's subtree"},
      {tree.D, "Z", tree.dz, "a single direct child"},
      {tree.P, "A1", tree.A1, "two levels down"},
      {tree.P, "P", nullptr, "the parent itself is no match"},
      {tree.P, "Q", nullptr, "no match"},
      {nullptr, "Z", nullptr, "no parent"},
  };
  for (const auto& c : cases) {
    // A null row must reach FindChild as a null transform, since transform() cannot be called on a
    // null object.
    const dh::Transform* parent = c.parent ? &c.parent->transform() : nullptr;
    EXPECT_EQ(MyHelper::FindChild(parent, c.name), c.expected) << c.why;
  }
  // A path names each step, so "B/Z" gives the hidden direct child and is not drawn to the other Z
  // under C.
  EXPECT_EQ(MyHelper::FindPath(&tree.P->transform(), "B/Z"), tree.bz);
  EXPECT_EQ(MyHelper::FindPath(&tree.P->transform(), "D/Z"), tree.dz);
  EXPECT_EQ(MyHelper::FindPath(&tree.P->transform(), "D/Q"), nullptr);
}

TEST(MyHelper, TypedFindChildGivesTheComponentOfTheObjectFound) {
  ServicesTestWorld t;
  Tree tree(*t.world);
  dh::Text* label = tree.az->AddComponent<dh::Text>();
  // Gives B's subtree a labelled Z that the lookup must not fall back to.
  tree.cz->AddComponent<dh::Text>();
  EXPECT_EQ(MyHelper::FindChild<dh::Text>(&tree.P->transform(), "Z"), label);
  // The Z found below B has no Text: the answer is none, not a later Z that has one.
  EXPECT_EQ(MyHelper::FindChild<dh::Text>(&tree.B->transform(), "Z"), nullptr);
  EXPECT_EQ(MyHelper::FindChild<dh::Text>(&tree.P->transform(), "Q"), nullptr);
}

TEST(MyHelper, CreateFindsTheOneTheSceneHasOrMakesOneThatSurvivesSceneLoads) {
  ServicesTestWorld t;
  t.Enter("withBridge", Json::array({Obj("Services", Json::array({{{"type", "ADSS"}}}))}));
  EXPECT_EQ(MyHelper::Create<ADSS>(*t.world), t.Find("Services")->GetComponent<ADSS>());

  adcontroller* made = MyHelper::Create<adcontroller>(*t.world);
  ASSERT_NE(made, nullptr);
  // A created component sits on a new object named after its type.
  EXPECT_EQ(made->gameObject().name(), "adcontroller");
  EXPECT_EQ(MyHelper::Create<adcontroller>(*t.world), made);
  // Loading another scene removes the bridge that came with the first one, while the created
  // controller stays and is found again rather than made twice.
  t.Enter("other", Json::array({Obj("Floor")}));
  EXPECT_EQ(t.Find("Services"), nullptr);
  EXPECT_EQ(MyHelper::Create<adcontroller>(*t.world), made);
  std::vector<adcontroller*> all;
  t.world->FindObjectsOfType(all);
  EXPECT_EQ(all.size(), 1u);
}

}  // namespace
