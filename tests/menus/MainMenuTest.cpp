/*
 * Drives the menu screens the way a player would: enter a scene, send a button's message to a
 * named object, step the world, then look at labels, visible objects, the active scene and the
 * globals. Scene loads are counted as well as named, which catches double loads and reloads of the
 * same scene. Choices and counters live in globals that outlast a scene, so several tests plant a
 * value first to prove that the screen overwrites it or leaves it alone. Time advances in steps of
 * 0.02 s.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Application.h"
#include "core/Settings.h"
#include "menus/MenuTestWorld.h"
#include "menus/SaveLoadG.h"
#include "menus/Splansh2024.h"
#include "menus/VariblesGlobalText.h"
#include "menus/pregame.h"
#include "menus/selectchapter.h"
#include "state/VariblesGlobal.h"
#include "storage/PlayerPrefs.h"
#include "ui/Image.h"

using namespace duskhouse;
using dh::Json;

namespace {

// Tests whose cases need a fresh start build a local MenuTestWorld in their loop; the others share
// t and enter the scene again.
struct MainMenuTest : ::testing::Test {
  dhtest::MenuTestWorld t;
  dh::World& world() { return *t.world; }
  // False for a hidden object and for a missing one alike. The parents count too, so a child that
  // is switched on under a hidden panel is not active.
  bool Active(const char* name) {
    dh::GameObject* go = world().FindIncludingInactive(name);
    return go && go->activeInHierarchy();
  }
  std::string Scene() { return world().scenes().activeSceneName(); }
};

// ---- the main menu ----

TEST_F(MainMenuTest, TheMenuFillsItsLabelsAndHidesItsPanelsWhenItStarts) {
  VariblesGlobal::SelectObject = "Screwdriver";
  VariblesGlobal::SelectObjectOld = "Hammer";
  t.Enter("main");
  EXPECT_EQ(t.LabelText("TextStart"), VariblesGlobalText::Text25);
  EXPECT_EQ(t.LabelText("TextSetting"), VariblesGlobalText::Text26);
  EXPECT_EQ(t.LabelText("TextVersion"), std::string("ver. ") + dh::Application::version());
  EXPECT_FALSE(Active("PanelLanguage"));
  EXPECT_FALSE(Active("PanelAchievements"));
  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  EXPECT_EQ(VariblesGlobal::SelectObjectOld, "");
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(t.log.errors.empty()) << t.log.errors.front();
}

TEST_F(MainMenuTest, Panel2IsHiddenOnTheFirstVisitOfTheProcessOnly) {
  t.Enter("main");
  EXPECT_FALSE(Active("Panel2"));
  EXPECT_EQ(VariblesGlobal::MainMenuLoadCols, 1);
  // The visit counter is a global and survives the trip through another scene; on the second entry
  // it is no longer zero and Panel2 stays visible.
  t.Enter("pregame");
  t.Enter("main");
  EXPECT_TRUE(Active("Panel2"));
}

TEST_F(MainMenuTest, AMenuWithoutTheLanguagePanelChangesNothing) {
  // Adding under the name "main" again puts this menu in place of the usual one. The whole start
  // routine is then skipped: labels stay empty, the visit is not counted, and the pictures keep
  // their authored positions of -100 and 100.
  world().scenes().AddScene("main", dhtest::MenuTestWorld::MainScene(false));
  VariblesGlobal::SelectObject = "Screwdriver";
  t.Enter("main");
  EXPECT_EQ(t.LabelText("TextStart"), "");
  EXPECT_EQ(t.LabelText("TextVersion"), "");
  EXPECT_TRUE(Active("Panel2"));
  EXPECT_TRUE(Active("PanelAchievements"));
  EXPECT_EQ(VariblesGlobal::MainMenuLoadCols, 0);
  EXPECT_EQ(VariblesGlobal::SelectObject, "Screwdriver");
  EXPECT_FLOAT_EQ(t.Find("ImageBG_granny")->transform().position().x, -100);
  EXPECT_FLOAT_EQ(t.Find("GermanDog")->transform().position().y, 100);
}

TEST_F(MainMenuTest, ThePicturesSlideByScreenPixels) {
  // 1283x721 is there for the rounding. The slide is a whole number of pixels, 1283 / 4 = 320 and
  // 721 / 2 = 360, scaled by 720 / 721 to about 319.56 and 359.50 units. Keeping the fraction
  // 320.75 would move the result by about 0.75, far outside the tolerance.
  const struct { int w, h; } screens[] = {{1280, 720}, {1920, 1080}, {1283, 721}, {2340, 1080}};
  for (const auto& s : screens) {
    dhtest::MenuTestWorld run;
    run.world->app().SetScreenSize(s.w, s.h);
    run.Enter("main");
    const float unitsPerPixel = 720.0f / static_cast<float>(s.h);  // the canvas is 720 units high
    const float left = static_cast<float>(s.w / 4) * unitsPerPixel;
    // At 2340x1080 a pixel is two thirds of a unit, so the dog drops 540 pixels, or 360 units,
    // from 100 to -260.
    const float down = static_cast<float>(s.h / 2) * unitsPerPixel;
    EXPECT_NEAR(run.Find("ImageBG_granny")->transform().position().x, -100 - left, 1e-3)
        << s.w << "x" << s.h;
    EXPECT_NEAR(run.Find("ImageBG_grandpa")->transform().position().x, 200 - left, 1e-3)
        << s.w << "x" << s.h;
    EXPECT_NEAR(run.Find("ImageBG_granny")->transform().position().y, 50, 1e-3);
    EXPECT_NEAR(run.Find("GermanDog")->transform().position().y, 100 - down, 1e-3)
        << s.w << "x" << s.h;
    EXPECT_NEAR(run.Find("GermanDog")->transform().position().x, 0, 1e-3);
    // Nothing moves them back.
    run.Step(10);
    EXPECT_NEAR(run.Find("GermanDog")->transform().position().y, 100 - down, 1e-3);
  }
}

TEST_F(MainMenuTest, TheAchievementsPanelKeepsTheMarksOfEarnedAchievementsOnly) {
  const struct {
    int a1, a2, a3, a4;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 1, 0}, {1, 1, 1, 1}, {0, 0, 0, 1}};
  for (const auto& c : cases) {
    // A new world for each case, since marks taken away in one would still be gone in the next.
    dhtest::MenuTestWorld run;
    VariblesGlobal::Achievement1 = c.a1;
    VariblesGlobal::Achievement2 = c.a2;
    VariblesGlobal::Achievement3 = c.a3;
    VariblesGlobal::Achievement4 = c.a4;
    run.Enter("main");
    run.world->SendMessage("Menu", "ShowAchivments");
    run.Step(2);
    // The text numbers do not follow the label numbers: the second label shows Text60 and the
    // third Text59.
    EXPECT_EQ(run.LabelText("TextAchive1"), VariblesGlobalText::Text58);
    EXPECT_EQ(run.LabelText("TextAchive2"), VariblesGlobalText::Text60);
    EXPECT_EQ(run.LabelText("TextAchive3"), VariblesGlobalText::Text59);
    EXPECT_EQ(run.LabelText("TextAchive4"), VariblesGlobalText::Text61);
    const int flags[] = {c.a1, c.a2, c.a3, c.a4};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(run.Find("Acheck" + std::to_string(i + 1)) != nullptr, flags[i] == 1)
          << "Acheck" << i + 1 << " with flags " << c.a1 << c.a2 << c.a3 << c.a4;

    // Hidden and shown again it does not refresh.
    VariblesGlobal::Achievement1 = 1;
    run.world->SendMessage("Menu", "HideAchivements");
    run.Step();
    EXPECT_EQ(run.Find("PanelAchievements"), nullptr);
    run.world->SendMessage("Menu", "ShowAchivments");
    run.Step();
    // The expected value is still the flag from the first showing. With flags 0110 the first mark
    // stays absent although Achievement1 is now 1 in memory.
    EXPECT_EQ(run.Find("Acheck1") != nullptr, c.a1 == 1);
  }
}

TEST_F(MainMenuTest, MenuButtonsGoWhereTheyShould) {
  const struct {
    const char* op;
    const char* scene;
  } cases[] = {
      {"loadscnes1", "pregame"}, {"ShowPolicy", "Policy"}, {"infoCharacters", "infocharacter"}};
  for (const auto& c : cases) {
    t.Enter("main");
    ASSERT_TRUE(world().SendMessage("Menu", c.op)) << c.op;
    t.Step();
    EXPECT_EQ(Scene(), c.scene) << c.op;
  }

  t.Enter("main");
  // Counted after the menu has loaded, so only loads caused by the buttons below add to it.
  const int loads = world().scenes().loadCount();
  world().SendMessage("Menu", "StartGame");
  EXPECT_EQ(t.CountNamed("PanelLoad"), 1);
  t.Step(5);
  EXPECT_EQ(world().scenes().loadCount(), loads) << "StartGame loads nothing by itself";

  world().SendMessage("Menu", "ShowLanguagePanel");
  EXPECT_TRUE(Active("PanelLanguage"));
  world().SendMessage("PanelLanguage", "aGerman");
  t.Step();
  // The scene was already "main", so its name alone could not show that choosing a language loads
  // it again; the count does.
  EXPECT_EQ(world().scenes().loadCount(), loads + 1);
  EXPECT_EQ(Scene(), "main");

  EXPECT_FALSE(world().app().quitRequested());
  world().SendMessage("Menu", "ExitApp");
  EXPECT_TRUE(world().app().quitRequested());
}

TEST_F(MainMenuTest, RateGameOpensTheStorePageOfTheGame) {
  // A null host keeps the default setting. The two others differ only in the final slash and must
  // give the same address, with exactly one slash before "store".
  const struct {
    const char* host;
    const char* url;
  } cases[] = {
      {nullptr, "https://store.moonquill.example/store/apps/details?id=com.Moonquill.Duskhouse"},
      {"https://shop.example.org",
       "https://shop.example.org/store/apps/details?id=com.Moonquill.Duskhouse"},
      {"https://shop.example.org/",
       "https://shop.example.org/store/apps/details?id=com.Moonquill.Duskhouse"},
  };
  for (const auto& c : cases) {
    dhtest::MenuTestWorld run;
    if (c.host) run.world->Get<dh::Settings>()->webStoreHost = c.host;
    run.Enter("main");
    run.world->SendMessage("Menu", "RateGame");
    ASSERT_EQ(run.openedUrls.size(), 1u);
    EXPECT_EQ(run.openedUrls[0], c.url);
  }
}

// ---- the consent screen ----

TEST_F(MainMenuTest, ConsentScreenPanelsAndAnswers) {
  // The panel columns are compared only for answers that stay on the consent screen; in the rows
  // leading to "main" they are not checked.
  const struct {
    const char* op;
    bool p1, p2, p3;
    const char* scene;  // where it leads, or the consent screen itself
    bool saves;
  } cases[] = {
      {"btnShowParntners", false, true, false, "Policy", false},
      {"btnPanel2Back", true, false, false, "Policy", false},
      {"btnPanel3Back", true, false, false, "Policy", false},
      {"btnNo", false, false, true, "Policy", true},
      {"btnYes", true, false, false, "main", true},
      {"btnPanel3Agree", true, false, false, "main", false},
  };
  for (const auto& c : cases) {
    dhtest::MenuTestWorld run;
    run.WriteRecord(
        R"({"Sensitivity": 0.6, "Level": 1, "Achievement1": 1, "Achievement2": 0,
            "Achievement3": 0, "Achievement4": 0})");
    run.Enter("Policy");
    EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.6f) << "loaded when the screen starts";
    dh::World& w = *run.world;
    EXPECT_TRUE(w.FindIncludingInactive("Panel1")->activeSelf());
    EXPECT_FALSE(w.FindIncludingInactive("Panel2")->activeSelf());
    EXPECT_FALSE(w.FindIncludingInactive("Panel3")->activeSelf());
    // Mark memory so that a save is visible in the record.
    VariblesGlobal::Achievement4 = 1;
    // The back buttons are pressed with Panel2 open. From the starting state Panel1 would be
    // showing already, and a button that did nothing would pass.
    if (std::string(c.op) == "btnPanel3Back" || std::string(c.op) == "btnPanel2Back")
      w.SendMessage("Policy", "btnShowParntners");
    ASSERT_TRUE(w.SendMessage("Policy", c.op)) << c.op;
    if (std::string(c.scene) == "Policy") {
      EXPECT_EQ(w.FindIncludingInactive("Panel1")->activeSelf(), c.p1) << c.op;
      EXPECT_EQ(w.FindIncludingInactive("Panel2")->activeSelf(), c.p2) << c.op;
      EXPECT_EQ(w.FindIncludingInactive("Panel3")->activeSelf(), c.p3) << c.op;
    }
    // Read before the next step, so the save has to happen inside the button's message. The file
    // began with 0 and memory holds 1: btnNo and btnYes write the 1, while btnPanel3Agree goes on
    // to the menu without saving.
    EXPECT_EQ(run.RecordOnDisk()["Achievement4"], c.saves ? 1 : 0) << c.op;
    run.Step();
    EXPECT_EQ(w.scenes().activeSceneName(), c.scene) << c.op;
  }
}

TEST_F(MainMenuTest, PolicyPageOpensOnlyWhenOneIsSet) {
  t.Enter("Policy");
  world().SendMessage("Policy", "btnPolicyWeb");
  EXPECT_TRUE(t.openedUrls.empty());
  EXPECT_EQ(t.log.errors.size(), 1u);
  EXPECT_TRUE(t.log.HasError("privacyPolicyUrl"));

  // The setting is changed while the screen is open, so the page address must be read at the press
  // and not kept from the start.
  world().Get<dh::Settings>()->privacyPolicyUrl = "https://moonquill.example/privacy";
  world().SendMessage("Policy", "btnPolicyWeb");
  ASSERT_EQ(t.openedUrls.size(), 1u);
  EXPECT_EQ(t.openedUrls[0], "https://moonquill.example/privacy");
}

// ---- the splash ----

TEST_F(MainMenuTest, TheSplashShowsItsPolicyOncePerProcessAndMutesTheGameLog) {
  world().scenes().AddScene(
      "splash", Json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "Splash", "components": [{"type": "Splansh2024"}],
      "children": [{"name": "policy", "active": false}]}]}]})"));
  t.Enter("splash");
  EXPECT_FALSE(dh::Log::GameLogEnabled());
  dh::Log::Game("muted");
  EXPECT_FALSE(t.log.HasGame("muted"));
  EXPECT_TRUE(Splansh2024::isNoFirst);
  t.Step(145);  // 2.92 s
  EXPECT_EQ(t.Find("policy"), nullptr);
  // Ten more steps bring the time to 3.12 s, so the policy has to appear between 2.92 s and then.
  t.Step(10);
  EXPECT_NE(t.Find("policy"), nullptr);

  t.Enter("splash");
  EXPECT_EQ(t.Find("Splash"), nullptr) << "entered again, the splash hides itself at once";
  t.Step(300);
  // The hidden parent makes the policy inactive in any case. Its own flag is checked instead,
  // after 6 s, to show that the delayed switch never ran.
  EXPECT_EQ(world().FindIncludingInactive("policy")->activeSelf(), false);
}

// ---- the mode choice ----

TEST_F(MainMenuTest, TheModeChoiceStartsInClassicOnEveryVisit) {
  // Hard is planted first, so the 1 must come from entering the screen and not from a value left
  // at its default.
  VariblesGlobal::GameMode = 2;
  t.Enter("pregame");
  EXPECT_EQ(VariblesGlobal::GameMode, 1);
  const struct {
    const char* label;
    const char* text;
  } labels[] = {
      {"TextGhost", VariblesGlobalText::Text37},   {"TextEasy", VariblesGlobalText::Text55},
      {"TextClassic", VariblesGlobalText::Text38}, {"TextHard", VariblesGlobalText::Text39},
      {"TextStart", VariblesGlobalText::Text25},   {"TextDesc", VariblesGlobalText::Text41},
      {"TextTitle", VariblesGlobalText::Text43}};
  for (const auto& l : labels) EXPECT_EQ(t.LabelText(l.label), l.text) << l.label;

  world().SendMessage("ModeChoice", "SelectEasy");
  EXPECT_EQ(VariblesGlobal::GameMode, 3);
  t.Enter("pregame");
  EXPECT_EQ(VariblesGlobal::GameMode, 1);
}

TEST_F(MainMenuTest, EachModeButtonTicksOneBoxAndDescribesItsMode) {
  const struct {
    const char* op;
    const char* box;
    int mode;
    const char* description;
  } cases[] = {{"SelectGhost", "Ghost", 0, VariblesGlobalText::Text40},
               {"SelectClassic", "Classic", 1, VariblesGlobalText::Text41},
               {"SelectHard", "Hard", 2, VariblesGlobalText::Text42},
               {"SelectEasy", "Easy", 3, VariblesGlobalText::Text56}};
  t.Enter("pregame");
  for (const auto& c : cases) {
    ASSERT_TRUE(world().SendMessage("ModeChoice", c.op));
    EXPECT_EQ(VariblesGlobal::GameMode, c.mode) << c.op;
    EXPECT_EQ(t.LabelText("TextDesc"), c.description) << c.op;
    // All four boxes are looked at after every press, which also proves that the previous choice
    // lost its tick. The std::string makes the comparison go by content and not by pointer.
    for (const char* box : {"Ghost", "Easy", "Classic", "Hard"})
      EXPECT_EQ(t.Find(box)->GetComponent<dh::Image>()->sprite.name,
                box == std::string(c.box) ? "box_on" : "box_off")
          << c.op << " " << box;
  }
}

TEST_F(MainMenuTest, StartGameOnTheModeChoiceLoadsTheChapterChoiceOnce) {
  t.Enter("pregame");
  world().SendMessage("ModeChoice", "SelectHard");
  // Cleared here so that the true below can only come from StartGame.
  VariblesGlobal::ShowADinter = false;
  world().SendMessage("ModeChoice", "StartGame");
  EXPECT_TRUE(VariblesGlobal::ShowADinter);
  EXPECT_EQ(t.CountNamed("PanelLoad"), 1);
  // Taken after the press: the load is carried out by the following steps, and the second step
  // would expose a repeated one.
  const int loads = world().scenes().loadCount();
  t.Step(2);
  EXPECT_EQ(Scene(), "chapters");
  EXPECT_EQ(world().scenes().loadCount(), loads + 1);
  EXPECT_EQ(VariblesGlobal::GameMode, 2) << "the choice outlives the screen";
}

// ---- the chapter choice ----

TEST_F(MainMenuTest, AChapterLoadsALittleOverASecondAfterItsButtonOnce) {
  const struct {
    const char* op;
    const char* scene;
  } cases[] = {{"Chapter1", "game"}, {"Chapter2", "game2"}, {"Chapter3", "game3"}};
  for (const auto& c : cases) {
    t.Enter("chapters");
    const int loads = world().scenes().loadCount();
    ASSERT_TRUE(world().SendMessage("Chapters", c.op));
    EXPECT_EQ(t.CountNamed("PanelLoad"), 1);
    t.Step(50);  // 1.0 s: not yet
    EXPECT_EQ(Scene(), "chapters") << c.op;
    // The 50 steps above are the 1.0 s added here. The limit of 1.06 s leaves at most three more
    // frames for the scene to change.
    const float took = 1.0f + t.StepUntilScene(c.scene, 1.0f);
    EXPECT_EQ(Scene(), c.scene) << c.op;
    EXPECT_LE(took, 1.06f) << c.op;
    // Two more seconds inside the chapter, long enough for a timer that was still running to load
    // it a second time.
    t.Step(100);
    EXPECT_EQ(world().scenes().loadCount(), loads + 1) << c.op;
  }
}

TEST_F(MainMenuTest, ASecondChoiceWithinTheSecondChangesTheChapterButNotTheTime) {
  t.Enter("chapters");
  world().SendMessage("Chapters", "Chapter2");
  t.Step(25);
  world().SendMessage("Chapters", "Chapter1");
  EXPECT_EQ(t.CountNamed("PanelLoad"), 2);
  // The second press comes after 25 steps, or 0.5 s. If it restarted the delay, the load would
  // come at about 1.52 s, well outside the accepted 0.97 to 1.07 s.
  const float took = 0.5f + t.StepUntilScene("game", 2.0f);
  EXPECT_EQ(Scene(), "game");
  EXPECT_NEAR(took, 1.02f, 0.05f);
}

TEST_F(MainMenuTest, StoryButtonsLoadAtOnceWithoutAPanel) {
  const struct {
    const char* op;
    const char* scene;
  } cases[] = {{"Story1", "game"}, {"Story2", "game2"}};
  for (const auto& c : cases) {
    t.Enter("chapters");
    world().SendMessage("Chapters", c.op);
    EXPECT_EQ(t.CountNamed("PanelLoad"), 0);
    t.Step();
    EXPECT_EQ(Scene(), c.scene);
  }
}

// ---- the home page and the continue button ----

TEST_F(MainMenuTest, HomeStartLoadsTheChapterAfterTheLevelPreference) {
  // An unset level counts as 0, and levels 0 to 2 pick the three chapters. Values outside that
  // range, up to the largest int, leave the player on the home page.
  const struct {
    bool set;
    int level;
    const char* scene;  // nullptr: stays on the home page
  } cases[] = {{false, 0, "game"},         {true, 0, "game"},  {true, 1, "game2"},
               {true, 2, "game3"},         {true, 3, nullptr}, {true, -1, nullptr},
               {true, 2147483647, nullptr}};
  for (const auto& c : cases) {
    dhtest::MenuTestWorld run;
    if (c.set) run.world->Get<dh::PlayerPrefs>()->SetInt("Level", c.level);
    run.Enter("Home");
    // The operation is matched by this exact name, so the text here and the handler's registered
    // name must change together.
    ASSERT_TRUE(run.world->SendMessage("Home", "开始游戏"));
    run.Step();
    EXPECT_EQ(run.world->scenes().activeSceneName(), c.scene ? c.scene : "Home") << c.level;
    // A refused level must log an error, and a level that loads a chapter must log none.
    EXPECT_EQ(run.log.errors.empty(), c.scene != nullptr) << c.level;
  }
}

TEST_F(MainMenuTest, ContinueGoesBackIntoChapterOne) {
  // Starting from chapter two shows that the button leads to "game" whichever chapter was running;
  // from "game" itself the name check would prove nothing.
  t.Enter("game2");
  dh::GameObject* panel = world().CreateGameObject("PanelContinue");
  panel->AddComponent("PanelLoad2");
  world().SendMessage("PanelContinue", "btnContinue");
  t.Step();
  EXPECT_EQ(Scene(), "game");
}

}  // namespace
