/*
 * Sends the language panel's button messages by name and checks the chosen language and the scene
 * that follows. The fixture loads a two-scene world, and the loads are checked after a step. The
 * choice lives in a global that outlasts each world, so the fixture resets it before and after
 * every test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/World.h"
#include "menus/ChangeLanguage.h"
#include "state/StateTestSetup.h"
#include "state/VariblesGlobal.h"

using namespace dh;
using namespace duskhouse;

namespace {

struct ChangeLanguageTest : ::testing::Test {
  // The class registration comes before the load because the scene names ChangeLanguage by its
  // type text.
  ChangeLanguageTest() {
    dhtest::RegisterStateClasses();
    VariblesGlobal::ResetToStartValues();
    world.scenes().AddScene("main", Json::parse(R"({"objects": [{"name": "MainMenu"}]})"));
    world.scenes().AddScene("languages", Json::parse(R"({"objects": [
      {"name": "PanelLanguage", "components": [{"type": "ChangeLanguage"}]}]})"));
    world.scenes().LoadScene("languages");
    world.step(0.02f);
  }
  ~ChangeLanguageTest() override { VariblesGlobal::ResetToStartValues(); }
  World world{WorldConfig{"", true, 1}};
};

TEST_F(ChangeLanguageTest, EveryLanguageButtonRecordsItsChoiceAndGoesToTheMainMenu) {
  const struct {
    const char* op;
    const char* language;
  } cases[] = {{"aEnglish", "English"}, {"aRussian", "Russian"}, {"aGerman", "German"},
               {"aTurkish", "Turkish"}, {"aSpanish", "Spanish"}, {"aJapanese", "Japanese"}};
  for (const auto& c : cases) {
    // The previous case ended in the main menu, so the panel has to be loaded again before it can
    // receive a message.
    world.scenes().LoadScene("languages");
    world.step(0.02f);
    ASSERT_EQ(world.scenes().activeSceneName(), "languages");
    ASSERT_TRUE(world.SendMessage("PanelLanguage", c.op)) << c.op;
    EXPECT_EQ(VariblesGlobal::SelectLanguage, c.language) << c.op;
    world.step(0.02f);
    EXPECT_EQ(world.scenes().activeSceneName(), "main") << c.op;
    EXPECT_NE(world.Find("MainMenu"), nullptr) << c.op;
  }
}

TEST_F(ChangeLanguageTest, BackAloneGoesToTheMainMenuAndKeepsTheChoice) {
  // Turkish is set beforehand so that a Back button which wrote a language of its own would show.
  VariblesGlobal::SelectLanguage = "Turkish";
  ASSERT_TRUE(world.SendMessage("PanelLanguage", "BackButon"));
  world.step(0.02f);
  EXPECT_EQ(world.scenes().activeSceneName(), "main");
  EXPECT_EQ(VariblesGlobal::SelectLanguage, "Turkish");
}

}  // namespace
