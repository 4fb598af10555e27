// The whole way from the start scene into a chapter and back, pressing the scenes' own buttons.
#include <gtest/gtest.h>

#include "menus/MenuTestWorld.h"
#include "menus/VariblesGlobalText.h"
#include "state/VariblesGlobal.h"
#include "ui/ScriptedInput.h"

using namespace duskhouse;
using dh::Json;

namespace {

// Every stage asserts the active scene before going on, because StepUntilScene gives up silently
// at its time limit and later taps would then land in the wrong scene.
TEST(MenuFlow, FromTheStartSceneIntoChapterOneAndBackToTheMenu) {
  dhtest::MenuTestWorld t;
  dh::World& world = *t.world;
  dh::ScriptedInput input(world);
  auto scene = [&] { return world.scenes().activeSceneName(); };

  world.scenes().LoadScene("start");
  const float toPolicy = t.StepUntilScene("Policy");
  ASSERT_EQ(scene(), "Policy");
  // StepUntilScene adds 0.02 for each frame, so 2.02 is 101 frames; the tolerance allows about two
  // frames either way.
  EXPECT_NEAR(toPolicy, 2.02f, 0.05f);
  EXPECT_EQ(t.RecordOnDisk()["Sensitivity"], 0.4) << "the first scene created the record";

  ASSERT_TRUE(input.TapUi("ButtonYes"));
  t.StepUntilScene("main", 0.2f);
  ASSERT_EQ(scene(), "main");
  // Panel2 is looked up with hidden objects included, since it must exist but be inactive on this
  // first visit; the second visit below expects it active.
  EXPECT_FALSE(world.FindIncludingInactive("Panel2")->activeSelf());
  EXPECT_EQ(t.LabelText("TextStart"), VariblesGlobalText::Text25);

  ASSERT_TRUE(input.TapUi("ButtonStart"));
  t.StepUntilScene("pregame", 0.2f);
  ASSERT_EQ(scene(), "pregame");
  EXPECT_EQ(VariblesGlobal::GameMode, 1);

  // The Hard box is a plain Image in this scene, so the choice goes to ModeChoice by message
  // instead of a tap.
  world.SendMessage("ModeChoice", "SelectHard");
  ASSERT_TRUE(input.TapUi("ButtonStart"));
  t.StepUntilScene("chapters", 0.2f);
  ASSERT_EQ(scene(), "chapters");

  // Taken before the choice, so a second load during the 100 frames after arrival (2 seconds)
  // would show up as loads + 2.
  const int loads = world.scenes().loadCount();
  world.SendMessage("Chapters", "Chapter1");
  const float toGame = t.StepUntilScene("game", 3.0f);
  ASSERT_EQ(scene(), "game");
  EXPECT_NEAR(toGame, 1.02f, 0.05f);
  t.Step(100);
  EXPECT_EQ(world.scenes().loadCount(), loads + 1) << "the chapter loads once";
  EXPECT_EQ(VariblesGlobal::GameMode, 2);

  // In the game: the gear, one step of sensitivity, back to the menu.
  ASSERT_TRUE(input.TapUi("IcoSetup"));
  t.Step(2);
  ASSERT_NE(t.Find("PanelSetup"), nullptr);
  EXPECT_EQ(t.host->Count("ShowAD_Panel"), 1);
  ASSERT_TRUE(input.TapUi("ButtonPlus"));
  t.Step(2);
  EXPECT_EQ(t.LabelText("TextSensitivity"), "0.45");
  world.SendMessage("PanelSetup", "ButtonMainMenu");
  t.StepUntilScene("main", 0.2f);
  ASSERT_EQ(scene(), "main");
  EXPECT_TRUE(world.FindIncludingInactive("Panel2")->activeSelf()) << "second visit of the process";

  // The next process starts from what this one saved.
  EXPECT_EQ(t.RecordOnDisk(), Json::parse(R"({"Sensitivity": 0.45, "Level": 0, "Achievement1": 0,
    "Achievement2": 0, "Achievement3": 0, "Achievement4": 0})"));
  // An error line captured in the log fails the test even if the scenes came up as expected.
  for (const std::string& line : t.log.errors) ADD_FAILURE() << line;
}

TEST(MenuFlow, TheSameInputsGiveTheSameWorld) {
  auto run = [] {
    dhtest::MenuTestWorld t;
    dh::ScriptedInput input(*t.world);
    t.world->scenes().LoadScene("start");
    t.StepUntilScene("Policy");
    input.TapUi("ButtonYes");
    t.StepUntilScene("main", 0.2f);
    input.TapUi("ButtonStart");
    t.StepUntilScene("pregame", 0.2f);
    t.Step(20);
    return t.world->StateHash();
  };
  // Each run destroys its world and resets the statics before returning, so both start from the
  // same state whichever call is evaluated first.
  EXPECT_EQ(run(), run());
}

}  // namespace
