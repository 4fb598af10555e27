/*
 * Tests the components behind the ad buttons and the chest panel inside scenes built from JSON,
 * with the host scripted and preferences readable both in memory and from disk. A press travels
 * from the button's onClick entry to an operation on the component and on to a host call; a reward
 * travels back through a callback posted to the "ADSS" object and lands in the cash preference on
 * the next step. The chest tests instead watch a five-second timer and the order in which the
 * panel's event and action run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Reflect.h"
#include "engine/Engine.h"
#include "services/ADSS.h"
#include "services/BaoXiangClick.h"
#include "services/ServicesTestWorld.h"
#include "services/ShowAD.h"
#include "ui/Button.h"
#include "ui/Slider.h"

using namespace duskhouse;
using dh::Json;
using dhtest::CanvasWith;
using dhtest::Obj;
using dhtest::ServicesTestWorld;

namespace {

// Notes every call it gets into a list shared with the test (the event of a chest panel).
class CallNotes : public dh::Component {
  DH_COMPONENT(CallNotes, dh::Component)
 public:
  // Static because the scene creates the component from JSON, which leaves the test no instance to
  // hand a list to. The list belongs to the fixture, and a null pointer makes Event do nothing.
  static std::vector<std::string>* notes;
  void Event() {
    if (notes) notes->push_back("ue");
  }
};
std::vector<std::string>* CallNotes::notes = nullptr;
DH_REFLECT(CallNotes) { t.Op("Event", &CallNotes::Event); }

// The click target is the absolute path "Canvas/<name>", so the object must be placed directly
// under the canvas made by CanvasWith, or the button will not reach its own ShowAD component.
Json AdButton(const std::string& name, const std::string& op, bool enableShow = false) {
  return Obj(name, Json::array({{{"type", "Image"}},
                                {{"type", "ShowAD"}, {"isEnableShow", enableShow}},
                                {{"type", "Button"},
                                 {"onClick", Json::array({{{"target", "Canvas/" + name},
                                                           {"component", "ShowAD"},
                                                           {"op", op}}})}}}));
}

TEST(ShowAD, TwoRewardTapsAndOneWatchedVideoPay500OnceAndEveryFurtherReportPaysAgain) {
  ServicesTestWorld t;
  // Starting from 40 shows that the reward is added to the stored cash: 40 + 500 = 540 after one
  // report, and 540 + 2 * 500 = 1540 after two more.
  t.prefs->SetInt(ShowAD::kCashKey, 40);
  t.Enter("shop", Json::array({CanvasWith(Json::array({AdButton("JL", "Show_JL")}))}));
  ASSERT_TRUE(t.input->TapUi("JL"));
  t.Step(2);
  t.Find("Canvas/JL")->GetComponent<dh::Button>()->Press();
  EXPECT_EQ(t.Calls("ShowAD_JL"), 2u);
  EXPECT_EQ(t.prefs->GetInt(ShowAD::kCashKey), 40);  // nothing before the host reports

  t.host->PostCallback("ADSS", "RVCallBack", "");
  t.Step();
  EXPECT_EQ(t.prefs->GetInt(ShowAD::kCashKey), 540);
  // Reading the stored file as well proves that the payout is saved along with the reward, not
  // left in memory until some later save.
  EXPECT_EQ(t.PrefsOnDisk()->GetInt(ShowAD::kCashKey), 540);

  t.host->PostCallback("ADSS", "RVCallBack", "");
  t.host->PostCallback("ADSS", "RVCallBack", "");
  t.Step();
  EXPECT_EQ(t.prefs->GetInt(ShowAD::kCashKey), 1540);
  EXPECT_TRUE(t.log.errors.empty());
}

TEST(ShowAD, TheRewardOutlivesTheButtonsSceneAndStopsAtTheTopOfTheRange) {
  ServicesTestWorld t;
  t.Enter("shop", Json::array({CanvasWith(Json::array({AdButton("JL", "Show_JL")}))}));
  t.Find("Canvas/JL")->GetComponent<dh::Button>()->Press();
  // Entering another scene destroys the button that set the reward, so the callback must not
  // depend on that component still being alive.
  t.Enter("elsewhere", Json::array({Obj("Floor")}));
  ASSERT_EQ(t.Find("Canvas"), nullptr);
  t.host->PostCallback("ADSS", "RVCallBack", "");
  t.Step();
  EXPECT_EQ(t.prefs->GetInt(ShowAD::kCashKey), 500);

  // 2147483400 + 500 would pass the largest 32-bit int by 253. The sum has to stop at 2147483647
  // instead of wrapping to a negative balance.
  t.prefs->SetInt(ShowAD::kCashKey, 2147483400);
  t.host->PostCallback("ADSS", "RVCallBack", "");
  t.Step();
  EXPECT_EQ(t.prefs->GetInt(ShowAD::kCashKey), 2147483647);
}

TEST(ShowAD, AHostReportWithNoRewardEverSetPaysNothing) {
  ServicesTestWorld t;
  t.Enter("shop", Json::array({CanvasWith(Json::array({AdButton("YS", "ShowYS")}))}));
  // ShowYS asks for an ad without setting a reward, so the report that follows finds nothing to
  // pay. HasKey is the stricter check: not even a zero may be written.
  t.Find("Canvas/YS")->GetComponent<dh::Button>()->Press();
  t.host->PostCallback("ADSS", "RVCallBack", "");
  t.Step(2);
  EXPECT_FALSE(t.prefs->HasKey(ShowAD::kCashKey));
  EXPECT_TRUE(t.log.errors.empty());
}

TEST(ShowAD, EachOperationMakesItsRequest) {
  const struct {
    const char* op;
    const char* hostMethod;  // null: no host call
    const char* scene;       // the scene a frame later
  } cases[] = {
      {"ShowYS", "ShowAD_YS", "shop"},
      {"ShowCustomAd", "ShowAD_YS", "shop"},
      {"Show_JL", "ShowAD_JL", "shop"},
      {"CleanPackageData", "CleanPackageData", "shop"},
      {"ShowTestJL", "ShowTestJL", "shop"},
      {"StartGame", "StartGame", "shop"},
      {"首页", nullptr, "Home"},
  };
  // A new world for each case keeps the call list and the active scene of one operation out of the
  // next.
  for (const auto& c : cases) {
    ServicesTestWorld t;
    t.world->scenes().AddScene("Home", Json{{"objects", Json::array({Obj("HomePage")})}});
    t.Enter("shop", Json::array({CanvasWith(Json::array({AdButton("Ad", c.op)}))}));
    // Entering the scene must make no call of its own, so that the single call counted after the
    // press belongs to the press.
    ASSERT_TRUE(t.host->calls().empty()) << c.op;
    t.Find("Canvas/Ad")->GetComponent<dh::Button>()->Press();
    if (c.hostMethod) {
      ASSERT_EQ(t.host->calls().size(), 1u) << c.op;
      EXPECT_EQ(t.host->calls()[0].method, c.hostMethod) << c.op;
      EXPECT_TRUE(t.host->calls()[0].args.empty()) << c.op;
    } else {
      EXPECT_TRUE(t.host->calls().empty()) << c.op;
    }
    // A scene load takes effect on a step, so the active scene is compared only after one. The
    // last case is the one that leaves "shop".
    t.Step();
    EXPECT_EQ(t.world->scenes().activeSceneName(), c.scene) << c.op;
  }
}

TEST(ShowAD, WithIsEnableShowEveryEnablingAsksForTheCustomAd) {
  for (bool enableShow : {false, true}) {
    ServicesTestWorld t;
    t.Enter("shop", Json::array({CanvasWith(Json::array({AdButton("Ad", "ShowYS", enableShow)}))}));
    // Entering the scene already enables the object once, hence one call with the flag set.
    // Switching it off and on below enables it a second time and brings the count to 2.
    EXPECT_EQ(t.Calls("ShowAD_YS"), enableShow ? 1u : 0u);
    dh::GameObject* ad = t.Find("Canvas/Ad");
    ad->SetActive(false);
    ad->SetActive(true);
    EXPECT_EQ(t.Calls("ShowAD_YS"), enableShow ? 2u : 0u);
  }
}

TEST(ShowAD, WithoutAHostTheButtonsReturnAtOnceAndChangeNothing) {
  // This test builds a bare world instead of ServicesTestWorld, so the component types are set up
  // by hand before one is added.
  dh::RegisterEngineComponents();
  ShowAD::StaticType();
  dh::World world{dh::WorldConfig{"", true, 1}};  // no host, no preferences
  dh::LogCapture log;
  auto* button = world.CreateGameObject("Ad")->AddComponent<ShowAD>();
  button->ShowYS();
  button->Show_JL();
  button->StartGame();
  world.step(0.02f);
  EXPECT_TRUE(log.errors.empty());
}

TEST(adcontroller, ATapAsksForTheCustomAd) {
  ServicesTestWorld t;
  t.Enter("game",
          Json::array({CanvasWith(Json::array({Obj(
              "AdIcon", Json::array({{{"type", "Image"}},
                                     {{"type", "adcontroller"}},
                                     {{"type", "Button"},
                                      {"onClick", Json::array({{{"target", "Canvas/AdIcon"},
                                                                {"component", "adcontroller"},
                                                                {"op", "ShowAds"}}})}}}))}))}));
  ASSERT_TRUE(t.input->TapUi("AdIcon"));
  t.Step(2);
  // Two frames have passed since the tap, so a count of one also shows that holding or releasing
  // does not repeat the request.
  ASSERT_EQ(t.host->calls().size(), 1u);
  EXPECT_EQ(t.host->calls()[0].method, "ShowAD_YS");
}

// A chest panel with a slider, a close button and an event aimed at a separate "Notes" object. The
// event and the action write to the same list, so its contents give their order as well as their
// number. `notes` is declared before the world and therefore outlives it, while the destructor
// clears the static pointer first, so an Event during teardown writes nothing.
struct ChestPanel : ::testing::Test {
  ChestPanel() {
    CallNotes::StaticType();
    CallNotes::notes = &notes;
    Json panel = Obj(
        "Chest",
        Json::array(
            {{{"type", "Image"}},
             {{"type", "BaoXiangClick"},
              {"m_slider", "Canvas/Chest/Bar"},
              {"ue", Json::array(
                         {{{"target", "Notes"}, {"component", "CallNotes"}, {"op", "Event"}}})}}}),
        Json::array(
            {Obj("Bar", Json::array({{{"type", "Slider"}, {"value", 1}}})),
             Obj("Close", Json::array({{{"type", "Image"}},
                                       {{"type", "Button"},
                                        {"onClick", Json::array({{{"target", "Canvas/Chest"},
                                                                  {"component", "BaoXiangClick"},
                                                                  {"op", "CloseThis"}}})}}}))}));
    t.Enter("game", Json::array({CanvasWith(Json::array({panel})),
                                 Obj("Notes", Json::array({{{"type", "CallNotes"}}}))}));
    chest = t.Find("Canvas/Chest")->GetComponent<BaoXiangClick>();
    // Set after the scene has started, because the component does not exist before Enter. The
    // lambda captures the fixture, which outlives the panel.
    chest->act = [this] { notes.push_back("act"); };
  }
  ~ChestPanel() override { CallNotes::notes = nullptr; }
  std::vector<std::string> notes;
  ServicesTestWorld t;
  BaoXiangClick* chest = nullptr;
};

TEST_F(ChestPanel, DrainsItsSliderAndClosesAfterFiveSecondsEventThenActionOnce) {
  EXPECT_TRUE(chest->autoClose);
  dh::Slider* bar = t.Find("Canvas/Chest/Bar")->GetComponent<dh::Slider>();
  // Enter has already run one frame of 0.02 s, so 0.98 s more makes exactly 1.0 s on the panel's
  // clock.
  t.StepSeconds(0.98f);  // one second since the panel started, its first frame included
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4);
  EXPECT_NEAR(chest->noClickTime, 1.0f, 1e-4);
  // 1.0 + 3.9 = 4.9 s, just short of the limit; the 0.2 s step further down carries the clock to
  // 5.1 s and over it.
  t.StepSeconds(3.9f);
  ASSERT_NE(t.Find("Canvas/Chest"), nullptr);
  EXPECT_TRUE(notes.empty());
  t.StepSeconds(0.2f);
  EXPECT_EQ(t.Find("Canvas/Chest"), nullptr);
  EXPECT_EQ(notes, (std::vector<std::string>{"ue", "act"}));
  // Longer than a whole second countdown, to show that the closed panel does not fire again.
  t.StepSeconds(6);
  EXPECT_EQ(notes.size(), 2u);
}

TEST_F(ChestPanel, AClosingTapRunsEventAndActionOnceAndTheTimerNeverAgain) {
  // With the first frame included the panel stands at 4.98 s, so the next step brings it to 5.00
  // s. The two presses and the timer then compete for the same closing, and only one may run the
  // event and the action.
  t.StepSeconds(4.98f - 0.02f);  // the last frame before the timer: the tap and the timer meet
  dh::Button* close = t.Find("Canvas/Chest/Close")->GetComponent<dh::Button>();
  close->Press();
  close->Press();
  t.Step();
  EXPECT_EQ(notes, (std::vector<std::string>{"ue", "act"}));
  EXPECT_EQ(t.Find("Canvas/Chest"), nullptr);
  t.StepSeconds(2);
  EXPECT_EQ(notes.size(), 2u);
}

TEST_F(ChestPanel, TheChestButtonDoesNothing) {
  ASSERT_TRUE(t.world->SendMessage("Chest", "BtnClick"));
  // Two seconds stay well below the five-second timer, so the empty list and the open panel say
  // something about the button and not about the clock.
  t.StepSeconds(2);
  EXPECT_TRUE(notes.empty());
  EXPECT_NE(t.Find("Canvas/Chest"), nullptr);
}

}  // namespace
