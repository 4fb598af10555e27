// The start flow as shipped: the real scene files and UI resources from assets/, played by
// tapping their buttons by name, the way a player's finger reaches them (a button covered by
// another element, or laid out off the screen, fails here).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameComponents.h"
#include "menus/VariblesGlobalText.h"
#include "platform/storage/TempDir.h"
#include "state/VariblesGlobal.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/ScriptedInput.h"
#include "ui/Text.h"

namespace {

using duskhouse::VariblesGlobal;
using duskhouse::VariblesGlobalText;

void ResetStatics() {
  duskhouse::ResetProcessState();  // the first home page of a process opens the sign-in
  dh::Log::SetGameLogEnabled(true);
}

// The game as the executable starts it (every class, every engine system), on the shipped
// assets, with a data folder of its own and an address opener that only records.
class ShippedGame {
 public:
  explicit ShippedGame(int width = 1280, int height = 720) {
    ResetStatics();
    duskhouse::RegisterAllComponents();
    dh::WorldConfig config;  // assets: $DH_ASSETS, else ./assets (the tests run in the repo)
    config.seeded = true;
    config.seed = 7;
    config.screenWidth = width;
    config.screenHeight = height;
    world = std::make_unique<dh::World>(config);
    dh::EngineOptions options;
    options.dataDir = dir.path();
    dh::InstallEngineSystems(*world, options);
    world->app().SetUrlOpener([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
    input = std::make_unique<dh::ScriptedInput>(*world);
  }
  ~ShippedGame() {
    input.reset();
    world.reset();
    ResetStatics();
  }

  std::string scene() const { return world->scenes().activeSceneName(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->step(0.02f);
  }
  // Steps until `name` is the active scene; the seconds that took (maxSeconds when it never was).
  float StepUntilScene(const std::string& name, float maxSeconds = 4) {
    float t = 0;
    while (scene() != name && t < maxSeconds) {
      world->step(0.02f);
      t += 0.02f;
    }
    return t;
  }
  void Enter(const std::string& name) {
    ASSERT_TRUE(world->scenes().LoadScene(name)) << name;
    Step();
  }
  // A tap on the named UI object, then two frames for the press and its effect.
  void Tap(const std::string& name) {
    ASSERT_TRUE(input->TapUi(name)) << "no active UI object '" << name << "' in " << scene();
    Step(2);
  }
  std::string Label(const std::string& name) const {
    dh::GameObject* go = world->FindIncludingInactive(name);
    dh::Text* text = go ? go->GetComponent<dh::Text>() : nullptr;
    return text ? text->text : "<no label " + name + ">";
  }
  std::string Sprite(const std::string& name) const {
    dh::GameObject* go = world->Find(name);
    dh::Image* image = go ? go->GetComponent<dh::Image>() : nullptr;
    return image ? image->sprite.name : "<no image " + name + ">";
  }
  bool Shown(const std::string& name) const { return world->Find(name) != nullptr; }

  dh::test::TempDir dir;
  dh::LogCapture log;  // outlives the world: components may log while it is torn down
  std::unique_ptr<dh::World> world;
  std::unique_ptr<dh::ScriptedInput> input;
  std::vector<std::string> opened;
};

bool IsOrIsBelow(const dh::GameObject* go, const dh::GameObject* ancestor) {
  for (const dh::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == ancestor) return true;
  return false;
}

TEST(StartFlowScenes, TheButtonsLeadFromTheSplashToAChapterAndBack) {
  ShippedGame g;
  g.Enter("start");
  ASSERT_EQ(g.scene(), "start");
  EXPECT_TRUE(g.Shown("Splash"));
  EXPECT_FALSE(g.Shown("policy")) << "the splash's policy line waits for its 3 s";
  g.Step(150);  // 3 s
  EXPECT_EQ(g.scene(), "start");
  EXPECT_TRUE(g.Shown("policy")) << "the policy line is read on the splash";
  // Its consent timer starts with it: the consent screen opens 2 s later.
  EXPECT_NEAR(g.StepUntilScene("Policy"), 2.0f, 0.05f);
  ASSERT_EQ(g.scene(), "Policy");
  EXPECT_TRUE(g.Shown("Panel1"));
  EXPECT_FALSE(g.Shown("Panel2"));
  EXPECT_FALSE(g.Shown("Panel3"));

  // Refusing, looking at the partners and coming back are all on the consent screen itself.
  g.Tap("ButtonPartners");
  EXPECT_TRUE(g.Shown("Panel2"));
  EXPECT_FALSE(g.Shown("Panel1"));
  g.Tap("ButtonPanel2Back");
  g.Tap("ButtonNo");
  EXPECT_TRUE(g.Shown("Panel3"));
  g.Tap("ButtonPanel3Back");
  EXPECT_TRUE(g.Shown("Panel1"));
  EXPECT_EQ(g.scene(), "Policy");

  g.Tap("ButtonYes");
  ASSERT_EQ(g.scene(), "main");
  EXPECT_EQ(g.Label("TextStart"), VariblesGlobalText::Text25);
  EXPECT_EQ(g.Label("TextSetting"), VariblesGlobalText::Text26);
  EXPECT_EQ(g.Label("TextVersion").rfind("ver. ", 0), 0u) << g.Label("TextVersion");
  EXPECT_FALSE(g.Shown("Panel2")) << "first menu visit of the process";

  g.Tap("ButtonStart");
  ASSERT_EQ(g.scene(), "pregame");
  EXPECT_EQ(VariblesGlobal::GameMode, 1);
  EXPECT_EQ(g.Label("TextDesc"), VariblesGlobalText::Text41);
  EXPECT_EQ(g.Label("TextTitle"), VariblesGlobalText::Text43);
  EXPECT_EQ(g.Sprite("Classic"), "check") << "Classic shows ticked on entry";
  for (const char* box : {"Ghost", "Easy", "Hard"}) EXPECT_EQ(g.Sprite(box), "ring") << box;

  g.Tap("Hard");  // the box itself: the tap reaches the mode's card
  EXPECT_EQ(VariblesGlobal::GameMode, 2);
  EXPECT_EQ(g.Sprite("Hard"), "check");
  EXPECT_EQ(g.Sprite("Classic"), "ring");
  EXPECT_EQ(g.Label("TextDesc"), VariblesGlobalText::Text42);

  g.Tap("ButtonStart");
  ASSERT_EQ(g.scene(), "chapters");
  EXPECT_EQ(VariblesGlobal::GameMode, 2) << "the choice outlives the mode screen";

  // The third chapter: its epilogue, then the gear's settings panel back to the menu.
  g.Tap("ButtonChapter3");
  EXPECT_TRUE(g.Shown("PanelLoad"));
  EXPECT_NEAR(g.StepUntilScene("game3"), 1.0f, 0.1f);
  ASSERT_EQ(g.scene(), "game3");
  g.Tap("IcoSetup");
  ASSERT_TRUE(g.Shown("PanelSetup"));
  EXPECT_EQ(g.Label("TextTitleSens"), VariblesGlobalText::Text24);
  g.Tap("ButtonMainMenu");
  g.StepUntilScene("main", 0.2f);
  ASSERT_EQ(g.scene(), "main");
  EXPECT_TRUE(g.Shown("Panel2")) << "a later menu visit shows the rating card";

  for (const std::string& line : g.log.errors) ADD_FAILURE() << line;
}

TEST(StartFlowScenes, TheMainMenuButtonsEachDoTheirJob) {
  ShippedGame g;
  g.Enter("main");

  g.Tap("ButtonAchievements");
  ASSERT_TRUE(g.Shown("PanelAchievements"));
  EXPECT_EQ(g.Label("TextAchive1"), VariblesGlobalText::Text58);
  EXPECT_EQ(g.Label("TextAchive2"), VariblesGlobalText::Text60);
  EXPECT_EQ(g.Label("TextAchive3"), VariblesGlobalText::Text59);
  EXPECT_EQ(g.Label("TextAchive4"), VariblesGlobalText::Text61);
  for (const char* mark : {"Acheck1", "Acheck2", "Acheck3", "Acheck4"})
    EXPECT_FALSE(g.Shown(mark)) << mark << ": nothing earned yet";
  g.Tap("ButtonCloseAchievements");
  EXPECT_FALSE(g.Shown("PanelAchievements"));

  g.Tap("ButtonSetting");
  ASSERT_TRUE(g.Shown("PanelSetup"));
  EXPECT_EQ(g.Label("TextSensitivity"), "0.4");
  g.Tap("ButtonPlus");
  EXPECT_EQ(g.Label("TextSensitivity"), "0.45");
  g.Tap("ButtonMinus");
  g.Tap("ButtonMinus");
  EXPECT_EQ(g.Label("TextSensitivity"), "0.35");
  g.Tap("ButtonContinue");
  EXPECT_FALSE(g.Shown("PanelSetup"));
  g.Tap("ButtonSetting");
  g.Tap("ButtonMainMenu");  // inside the menu it only closes the panel
  EXPECT_FALSE(g.Shown("PanelSetup"));
  EXPECT_EQ(g.scene(), "main");

  g.Tap("ButtonRate");
  ASSERT_EQ(g.opened.size(), 1u);
  EXPECT_NE(g.opened[0].find("/store/apps/details?id=com.Moonquill.Duskhouse"), std::string::npos);

  g.Tap("ButtonLanguage");
  ASSERT_TRUE(g.Shown("PanelLanguage"));
  const int loads = g.world->scenes().loadCount();
  g.Tap("ButtonJapanese");
  EXPECT_EQ(VariblesGlobal::SelectLanguage, "Japanese");
  EXPECT_EQ(g.world->scenes().loadCount(), loads + 1) << "back to a fresh main menu";
  EXPECT_FALSE(g.Shown("PanelLanguage"));

  g.Tap("ButtonPolicy");
  EXPECT_EQ(g.scene(), "Policy");
  g.Enter("main");
  g.Tap("ButtonHome");
  EXPECT_EQ(g.scene(), "Home");
  g.Enter("main");
  g.Tap("ButtonCharacters");
  EXPECT_EQ(g.scene(), "infocharacter");
  g.Enter("main");
  EXPECT_FALSE(g.world->app().quitRequested());
  g.Tap("ButtonExit");
  EXPECT_TRUE(g.world->app().quitRequested());

  for (const std::string& line : g.log.errors) ADD_FAILURE() << line;
}

TEST(StartFlowScenes, TheBackButtonsLeadToTheMainMenu) {
  ShippedGame g;
  g.Enter("pregame");
  g.Tap("ButtonBack");
  EXPECT_EQ(g.scene(), "main");
  g.Enter("chapters");
  g.Tap("ButtonBack");
  EXPECT_EQ(g.scene(), "main");
  g.Enter("Home");
  g.Tap("关闭签到");
  g.Tap("ButtonBack");
  EXPECT_EQ(g.scene(), "main");
  g.Enter("game3");
  g.Tap("ButtonBackToMenu");
  EXPECT_TRUE(g.Shown("PanelLoad") || g.scene() == "main");
  g.StepUntilScene("main", 0.2f);
  EXPECT_EQ(g.scene(), "main");
  for (const std::string& line : g.log.errors) ADD_FAILURE() << line;
}

// The chapter-3 epilogue is walked with the game's own controls: the stick moves the player
// down the road, and the fence stops him.
TEST(StartFlowScenes, TheEpilogueIsWalkedWithTheStick) {
  ShippedGame g;
  g.Enter("game3");
  dh::GameObject* player = g.world->Find("FPSController");
  ASSERT_NE(player, nullptr);
  const dh::Vec3 from = player->transform().position();
  ASSERT_TRUE(g.input->SetJoystick({0, 1}));
  g.Step(100);  // 2 s
  const dh::Vec3 walked = player->transform().position();
  EXPECT_GT(walked.z - from.z, 3.0f) << "forward along the road";
  EXPECT_NEAR(walked.x, from.x, 0.2f);
  ASSERT_TRUE(g.input->SetJoystick({1, 0}));
  g.Step(150);  // 3 s sideways: far more than the 3.4 m to the fence
  EXPECT_LT(player->transform().position().x, 3.4f) << "the fence holds";
  EXPECT_GT(player->transform().position().y, 0.5f) << "still on the floor";
  g.input->SetJoystick({0, 0});
  for (const std::string& line : g.log.errors) ADD_FAILURE() << line;
}

// The home page's start button goes to the chapter after the "Level" preference: chapter 1 when
// there is none.
TEST(StartFlowScenes, TheHomePageStartsChapterOne) {
  ShippedGame g;
  g.Enter("Home");
  g.Tap("关闭签到");  // the day's sign-in comes up over the page on the first visit
  ASSERT_TRUE(g.input->TapUi("ButtonStartGame"));
  g.Step();  // the press and the release reach the button in this frame
  EXPECT_TRUE(g.world->scenes().hasPending());
  EXPECT_EQ(g.world->scenes().pendingName(), "game");
}

// Every button of every screen, and of every panel those screens open, is on the screen and
// on top where its centre is, at the reference size and on a long phone and a squarer tablet.
// With a panel open only the panel's own buttons count: it covers the screen behind on purpose.
TEST(StartFlowScenes, EveryButtonIsOnScreenAndUncovered) {
  struct Screen {
    int w, h;
  };
  for (const Screen s : {Screen{1280, 720}, Screen{2400, 1080}, Screen{1024, 768}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    ShippedGame g(s.w, s.h);
    struct Case {
      const char* scene;
      const char* opener;  // a button that opens a panel ("" for none)
      const char* panel;   // the panel it opens
    };
    for (const Case c : {Case{"Policy", "", ""},
                         Case{"Policy", "ButtonPartners", "Panel2"},
                         Case{"Policy", "ButtonNo", "Panel3"}, Case{"main", "", ""},
                         Case{"main", "ButtonAchievements", "PanelAchievements"},
                         Case{"main", "ButtonLanguage", "PanelLanguage"},
                         Case{"main", "ButtonSetting", "PanelSetup"}, Case{"pregame", "", ""},
                         Case{"chapters", "", ""}, Case{"game3", "", ""},
                         Case{"game3", "IcoSetup", "PanelSetup"},
                         // the first home page opens the day's sign-in over the page
                         Case{"Home", "关闭签到", ""}}) {
      SCOPED_TRACE(std::string(c.scene) + " " + c.opener);
      g.Enter(c.scene);
      if (*c.opener) g.Tap(c.opener);
      g.Step();
      const dh::GameObject* panel = *c.panel ? g.world->Find(c.panel) : nullptr;
      ASSERT_TRUE(panel || !*c.panel) << c.panel << " did not open";
      // The home page overlay's own layout is its resource's business (and its tests').
      const dh::GameObject* overlay = g.world->Find("HomeOverlay");
      std::vector<dh::Button*> buttons;
      g.world->FindObjectsOfType(buttons);
      const dh::EventSystem* ui = g.world->Get<dh::EventSystem>();
      ASSERT_NE(ui, nullptr);
      int checked = 0;
      for (dh::Button* b : buttons) {
        if (panel && !IsOrIsBelow(&b->gameObject(), panel)) continue;
        if (overlay && IsOrIsBelow(&b->gameObject(), overlay)) continue;
        auto* rt = b->gameObject().GetComponent<dh::RectTransform>();
        ASSERT_NE(rt, nullptr) << b->gameObject().name();
        const dh::Rect r = rt->screenRect();
        const dh::Vec2 centre = rt->screenCenter();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= s.w && r.yMax() <= s.h)
            << b->gameObject().name() << " reaches past the screen edge";
        const dh::GameObject* hit = ui->Raycast(centre);
        EXPECT_TRUE(IsOrIsBelow(hit, &b->gameObject()))
            << b->gameObject().name() << " is covered by " << (hit ? hit->name() : "nothing");
        ++checked;
      }
      EXPECT_GT(checked, 0) << "no buttons of this scene's own";
    }
    for (const std::string& line : g.log.errors) ADD_FAILURE() << line;
  }
}

// The menu's pictures are authored off their places: the menu slides granny and grandpa left
// by a quarter of the screen width and the dog down by half its height when it starts. After
// that slide each must stand on the screen, beside the column of buttons, not behind it.
TEST(StartFlowScenes, TheMenuPicturesEndOnScreenBesideTheButtons) {
  struct Screen {
    int w, h;
  };
  for (const Screen s : {Screen{1280, 720}, Screen{2400, 1080}, Screen{1024, 768}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    ShippedGame g(s.w, s.h);
    g.Enter("main");
    g.Step();
    auto screenRect = [&](const char* name) {
      dh::GameObject* go = g.world->Find(name);
      EXPECT_NE(go, nullptr) << name;
      auto* rt = go ? go->GetComponent<dh::RectTransform>() : nullptr;
      return rt ? rt->screenRect() : dh::Rect{};
    };
    const dh::Rect column = screenRect("ButtonStart");
    for (const char* picture : {"ImageBG_granny", "ImageBG_grandpa", "GermanDog"}) {
      const dh::Rect r = screenRect(picture);
      EXPECT_GE(r.x, -0.05f * s.w) << picture;
      EXPECT_LE(r.xMax(), 1.05f * s.w) << picture;
      EXPECT_GE(r.y, -0.05f * s.h) << picture;
      EXPECT_LE(r.yMax(), s.h) << picture;
      const bool clearOfColumn = r.xMax() <= column.x || r.x >= column.xMax();
      EXPECT_TRUE(clearOfColumn) << picture << " [" << r.x << ", " << r.xMax()
                                 << "] overlaps the buttons [" << column.x << ", "
                                 << column.xMax() << "]";
    }
    EXPECT_LT(screenRect("ImageBG_granny").xMax(), column.x) << "granny stands left";
    EXPECT_GT(screenRect("ImageBG_grandpa").x, column.xMax()) << "grandpa stands right";
  }
}

}  // namespace
