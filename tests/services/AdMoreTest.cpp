/*
 * Drives the home page overlay in a scripted world and compares stored preferences, labels and
 * panel visibility with what sign-in, the prize wheel and stamina should leave behind. A test sets
 * preferences and the clock first, because the overlay reads them as it starts, then enters the
 * home scene and acts through button presses, simulated taps or direct method calls. Wall-clock
 * time and game time are separate inputs: stepping the world runs frames and timers, while the
 * clock moves when a test sets it. The rules for refills, wheel sectors and number parsing are
 * also checked alone through static functions with tables of boundary values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "services/AdMore.h"
#include "services/MyHelper.h"
#include "services/ServicesTestWorld.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace duskhouse;
using dh::GameObject;
using dh::Json;
using dhtest::Obj;
using dhtest::ServicesTestWorld;

namespace {

// In milliseconds, the unit of "beforeTime". A stamina point takes two of these, so 9 minutes hold
// four whole steps and one minute over.
constexpr int64_t kMinute = 60'000;

// The clock counts 10,000 ticks to the millisecond, so the division gives the same number that the
// overlay writes to "beforeTime". Tests can therefore compare the two as exact strings.
int64_t NowMs(const ServicesTestWorld& t) { return t.clock.UtcTicks() / 10'000; }

// The home page scene with the game's own overlay, as the player meets it.
struct Home {
  // Keeps a reference and owns nothing, so the test world must be declared before the Home that
  // uses it.
  explicit Home(ServicesTestWorld& world) : t(world) {}

  // Preferences and clock must be set before this call, since starting the overlay already runs
  // the first refill and fills the labels. Gives null unless exactly one overlay came up.
  AdMore* Enter() {
    t.Enter("Home", Json::array({Json{{"prefab", "UI/HomeOverlay"}}, Obj("HomePage")}));
    return Overlay();
  }
  // Searches the world anew on each call, because entering the home page again replaces the
  // component and an earlier pointer would be stale. None or several give null, so a non-null
  // result also proves that the overlay is the sole one.
  AdMore* Overlay() const {
    std::vector<AdMore*> all;
    t.world->FindObjectsOfType(all);
    return all.size() == 1 ? all[0] : nullptr;
  }
  // An object of the overlay by its path below the root, shown or hidden.
  GameObject* At(const std::string& path) const {
    // Paths start below "Canvas", which is added here. A missing overlay and a missing object both
    // come back as null, and the callers below handle that.
    AdMore* m = Overlay();
    dh::Transform* found = m ? m->transform().Find("Canvas/" + path) : nullptr;
    return found ? &found->gameObject() : nullptr;
  }
  // An active object under an inactive parent counts as hidden, and so does a path that leads
  // nowhere. A misspelt path therefore reads as hidden too.
  bool Shown(const std::string& path) const {
    GameObject* go = At(path);
    return go && go->activeInHierarchy();
  }
  // A press as a tap delivers it: nothing happens on a hidden button.
  void Press(const std::string& path) {
    // The fatal checks leave this helper but not the calling test, which carries on after the
    // failure. The path in the message tells which press it was.
    GameObject* go = At(path);
    ASSERT_NE(go, nullptr) << path;
    dh::Button* b = go->GetComponent<dh::Button>();
    ASSERT_NE(b, nullptr) << path;
    b->Press();
  }
  // A missing object or text component yields a marker holding the path instead of a crash, so the
  // comparison in the test fails with a message that names the label.
  std::string Label(const std::string& path) const {
    GameObject* go = At(path);
    dh::Text* text = go ? go->GetComponent<dh::Text>() : nullptr;
    return text ? text->text : "<no label " + path + ">";
  }
  // Takes an index from 0 while the objects are numbered from 1, so Cell(6, "guang") is the
  // highlight of the seventh day.
  std::string Cell(int i, const char* part) const {
    return "签到/主签到/第" + std::to_string(i + 1) + "天/" + part;
  }
  // Which of the seven cells show their highlight ("guang") and their claimed mark ("ylq").
  std::string Marks(const char* part) const {
    // Day 1 is the leftmost character: "1110000" for "ylq" means that days 1 to 3 are claimed.
    std::string s;
    for (int i = 0; i < 7; ++i) s += Shown(Cell(i, part)) ? '1' : '0';
    return s;
  }

  ServicesTestWorld& t;
};

int Pref(ServicesTestWorld& t, const char* key) { return t.prefs->GetInt(key); }

// ---- sign-in, lottery and stamina: the edge cases, one table ----

struct Case {
  const char* name;
  std::function<void(ServicesTestWorld&)> before;  // preferences and clock before the start
  std::function<void(Home&)> act;                  // what the player does after it
  std::function<void(ServicesTestWorld&, Home&)> check;
};

// Sets up a player who has started before; without "TiLiFirst" the overlay would give the
// first-start stamina of 10 over the value set here. The refill time is now, so no time has
// passed. A case that needs time away must overwrite "beforeTime" after this call.
void Returning(ServicesTestWorld& t, int tiLi) {
  t.prefs->SetInt("TiLiFirst", 1);
  t.prefs->SetInt("TiLi", tiLi);
  t.prefs->SetString("beforeTime", std::to_string(NowMs(t)));
}

// Rows do not depend on each other, as the test below builds a new world for each. Expectations
// inside an act step check a state that the same step goes on to change.
const Case kCases[] = {
    {"first start ever: stamina 10 and the refill finds nothing to do", [](ServicesTestWorld&) {},
     [](Home&) {},
     [](ServicesTestWorld& t, Home& h) {
       EXPECT_EQ(Pref(t, "TiLi"), 10);
       EXPECT_EQ(Pref(t, "TiLiFirst"), 1);
       // At 10 points the refill does not apply, and then it leaves the stored time alone too.
       // That is why no current time appears here.
       EXPECT_EQ(t.prefs->GetString("beforeTime", "0"), "0");
       EXPECT_EQ(h.Label("主页/体力/Text体力数"), "10");
       EXPECT_EQ(h.Label("主页/金币/Text金币数"), "0");
     }},
    {"4 with 9 minutes away gives 8, and the odd minute is lost",
     [](ServicesTestWorld& t) {
       // 540,000 ms hold four whole steps of 120,000 ms, so 4 becomes 8. The remaining 60,000 ms
       // are dropped because the stored time moves to now and not to the end of the fourth step.
       Returning(t, 4);
       t.prefs->SetString("beforeTime", std::to_string(NowMs(t) - 9 * kMinute));
     },
     [](Home&) {},
     [](ServicesTestWorld& t, Home& h) {
       EXPECT_EQ(Pref(t, "TiLi"), 8);
       EXPECT_EQ(t.prefs->GetString("beforeTime"), std::to_string(NowMs(t)));
       EXPECT_EQ(h.Label("主页/体力/Text体力数"), "8");
     }},
    {"a clock behind the last refill gives nothing",
     [](ServicesTestWorld& t) {
       Returning(t, 3);
       // One hour in the future makes the elapsed time negative, as after a player sets the device
       // clock back. The rule must refuse it and not take points away.
       t.prefs->SetString("beforeTime", std::to_string(NowMs(t) + 60 * kMinute));
     },
     [](Home&) {}, [](ServicesTestWorld& t, Home&) { EXPECT_EQ(Pref(t, "TiLi"), 3); }},
    {"garbage in beforeTime counts as 0 and the game goes on",
     [](ServicesTestWorld& t) {
       Returning(t, 3);
       t.prefs->SetString("beforeTime", "12abc");
     },
     [](Home&) {},
     [](ServicesTestWorld& t, Home& h) {
       // Read as 0, the time lies so far back that the refill reaches the cap of 10. It then
       // writes a valid time over the bad text, so the next start parses cleanly.
       EXPECT_EQ(Pref(t, "TiLi"), 10);
       EXPECT_EQ(t.prefs->GetString("beforeTime"), std::to_string(NowMs(t)));
       EXPECT_TRUE(t.log.HasError("\"beforeTime\" holds \"12abc\""));
       EXPECT_TRUE(h.Shown("签到"));
     }},
    {"negative coins and stamina from the disk count as 0, one line each",
     [](ServicesTestWorld& t) {
       // With "beforeTime" at now no refill step is due, so the labels show how the negative
       // values themselves are read.
       Returning(t, -5);
       t.prefs->SetInt("Coin", -20);
     },
     [](Home& h) {
       h.Press("主页/入口/体力按钮");
       h.Press("体力/体力框/金币体力");
     },
     [](ServicesTestWorld& t, Home& h) {
       EXPECT_EQ(h.Label("主页/金币/Text金币数"), "0");
       EXPECT_EQ(h.Label("主页/体力/Text体力数"), "0");
       EXPECT_TRUE(h.Shown("金币不足")) << "no coins to buy with";
       EXPECT_TRUE(t.log.HasError("\"Coin\" holds -20, below 0"));
       EXPECT_TRUE(t.log.HasError("\"TiLi\" holds -5, below 0"));
     }},
    {"buying with 9 coins shows the not-enough-coins panel and changes nothing",
     [](ServicesTestWorld& t) {
       // One below the price of 10. The next case sits exactly on it, so the two together fix the
       // comparison as "at least 10".
       Returning(t, 3);
       t.prefs->SetInt("Coin", 9);
     },
     [](Home& h) {
       h.Press("主页/入口/体力按钮");
       h.Press("体力/体力框/金币体力");
     },
     [](ServicesTestWorld& t, Home& h) {
       EXPECT_TRUE(h.Shown("金币不足"));
       EXPECT_FALSE(h.Shown("体力/获得体力"));
       EXPECT_EQ(Pref(t, "Coin"), 9);
       EXPECT_EQ(Pref(t, "TiLi"), 3);
     }},
    {"buying with 10 coins takes them for one point",
     [](ServicesTestWorld& t) {
       Returning(t, 3);
       t.prefs->SetInt("Coin", 10);
     },
     [](Home& h) {
       h.Press("主页/入口/体力按钮");
       h.Press("体力/体力框/金币体力");
     },
     [](ServicesTestWorld& t, Home& h) {
       EXPECT_TRUE(h.Shown("体力/获得体力"));
       EXPECT_FALSE(h.Shown("金币不足"));
       EXPECT_EQ(Pref(t, "Coin"), 0);
       // A bought point adds to the stored value, 3 to 4, and the labels must follow in the same
       // press without a frame in between.
       EXPECT_EQ(Pref(t, "TiLi"), 4);
       EXPECT_EQ(h.Label("主页/金币/Text金币数"), "0");
       EXPECT_EQ(h.Label("主页/体力/Text体力数"), "4");
     }},
    {"the bonus passes 10 and the refill then leaves it and its time alone",
     [](ServicesTestWorld& t) {
       Returning(t, 10);
       t.prefs->SetString("beforeTime", std::to_string(NowMs(t) - 60 * kMinute));
     },
     [](Home& h) {
       // The bonus is 5 and is not capped, so 10 becomes 15. The refill is then called directly to
       // avoid waiting 120 s of play for it.
       h.Press("主页/体力/体力激励");
       h.Overlay()->RefillStamina();
     },
     [](ServicesTestWorld& t, Home& h) {
       EXPECT_EQ(Pref(t, "TiLi"), 15);
       EXPECT_EQ(t.prefs->GetString("beforeTime"), std::to_string(NowMs(t) - 60 * kMinute));
       EXPECT_EQ(h.Label("主页/体力/Text体力数"), "15");
     }},
    {"below 10 again, the refill counts from the old time, up to 10",
     [](ServicesTestWorld& t) {
       Returning(t, 10);
       t.prefs->SetString("beforeTime", std::to_string(NowMs(t) - 60 * kMinute));
     },
     [](Home& h) {
       // Four spends bring 10 down to 6. The stored time is still an hour old, which is worth 30
       // steps, but the cap lets the refill add just 4.
       for (int i = 0; i < 4; ++i) EXPECT_TRUE(h.Overlay()->judgeHaveTiLi());
       h.Overlay()->RefillStamina();
     },
     [](ServicesTestWorld& t, Home&) {
       EXPECT_EQ(Pref(t, "TiLi"), 10);
       EXPECT_EQ(t.prefs->GetString("beforeTime"), std::to_string(NowMs(t)));
     }},
    {"a new day after the seventh claim starts the cycle again at day 1",
     [](ServicesTestWorld& t) {
       // "DAY" holds the day of the month of the last claim and "WEEK" the claims made in the
       // cycle. The test clock stands on a 7th, so 6 means that today is still unclaimed.
       Returning(t, 5);
       t.prefs->SetInt("DAY", 6);
       t.prefs->SetInt("WEEK", 7);
     },
     [](Home& h) {
       // Checked before the claim: a full cycle of 7 on a new day must already show as empty, with
       // day 1 lit, before anything is pressed.
       EXPECT_EQ(h.Marks("guang"), "1000000");
       EXPECT_EQ(h.Marks("ylq"), "0000000");
       h.Press(h.Cell(0, "guang"));
       EXPECT_TRUE(h.Shown("签到/领取"));
       h.Press("签到/领取/框/单倍领取");
     },
     [](ServicesTestWorld& t, Home& h) {
       EXPECT_EQ(Pref(t, "Coin"), 5);
       // The count restarts at 1 and does not go on to 8, and "DAY" takes today's number, which
       // closes the offer until the day changes.
       EXPECT_EQ(Pref(t, "WEEK"), 1);
       EXPECT_EQ(Pref(t, "DAY"), 7);
       EXPECT_EQ(h.Marks("guang"), "0000000");
       EXPECT_EQ(h.Marks("ylq"), "1000000");
       EXPECT_FALSE(h.Shown("签到/领取"));
       EXPECT_TRUE(h.Shown("签到/签到成功"));
       EXPECT_EQ(h.Label("主页/金币/Text金币数"), "5");
     }},
    {"the first claim of a fresh cycle doubled pays 10",
     [](ServicesTestWorld& t) {
       t.prefs->SetInt("DAY", 6);
       t.prefs->SetInt("WEEK", 7);
     },
     [](Home& h) {
       h.Press(h.Cell(0, "guang"));
       h.Press("签到/领取/框/双倍领取");
     },
     [](ServicesTestWorld& t, Home&) { EXPECT_EQ(Pref(t, "Coin"), 10); }},
    {"the seventh claim pays 35, 70 doubled",
     [](ServicesTestWorld& t) {
       // A stored day of 30 is later than today's 7. The claim is still open because the two
       // differ, which is what happens after a month changes.
       t.prefs->SetInt("DAY", 30);
       t.prefs->SetInt("WEEK", 6);
       t.prefs->SetInt("Coin", 1);
     },
     [](Home& h) {
       EXPECT_EQ(h.Marks("ylq"), "1111110");
       EXPECT_EQ(h.Marks("guang"), "0000001");
       h.Press(h.Cell(6, "guang"));
       h.Press("签到/领取/框/双倍领取");
     },
     [](ServicesTestWorld& t, Home& h) {
       // A claim pays 5 coins times its place in the cycle: the seventh gives 35, doubled 70, on
       // top of the 1 coin held before.
       EXPECT_EQ(Pref(t, "Coin"), 71);
       EXPECT_EQ(Pref(t, "WEEK"), 7);
       EXPECT_EQ(h.Marks("ylq"), "1111111");
     }},
    {"the same day of a later month counts as the same day: nothing offered",
     [](ServicesTestWorld& t) {
       // The month is moved to November while the day number stays 7, the same as the stored
       // "DAY". No month is stored, so this must read as already claimed.
       t.clock.SetLocal(dh::DateTime::FromCivil(2024, 11, 7, 9), 8 * 3600);
       t.prefs->SetInt("DAY", 7);
       t.prefs->SetInt("WEEK", 3);
     },
     [](Home& h) {
       // Called directly because no cell is lit to press. The methods themselves must refuse, not
       // just the hidden buttons.
       h.Overlay()->ShowSignInDialog();
       h.Overlay()->ClaimSignIn(true);
     },
     [](ServicesTestWorld& t, Home& h) {
       EXPECT_EQ(h.Marks("guang"), "0000000");
       EXPECT_EQ(h.Marks("ylq"), "1110000");
       EXPECT_FALSE(h.Shown("签到/领取"));
       EXPECT_EQ(Pref(t, "WEEK"), 3);
       EXPECT_EQ(Pref(t, "Coin"), 0);
     }},
    {"one claim a day: a second claim pays nothing",
     [](ServicesTestWorld& t) {
       t.prefs->SetInt("DAY", 6);
       t.prefs->SetInt("WEEK", 2);
     },
     [](Home& h) {
       // Opens the dialog for the third day, whose single claim pays 3 * 5 = 15. The doubled claim
       // after it would add 30 if the day were not closed by then.
       h.Press(h.Cell(2, "guang"));
       h.Overlay()->ClaimSignIn(false);
       h.Overlay()->ClaimSignIn(true);
     },
     [](ServicesTestWorld& t, Home&) {
       EXPECT_EQ(Pref(t, "Coin"), 15);
       EXPECT_EQ(Pref(t, "WEEK"), 3);
     }},
    {"a WEEK below 0 is logged and starts the cycle at day 1",
     [](ServicesTestWorld& t) {
       t.prefs->SetInt("DAY", 6);
       t.prefs->SetInt("WEEK", -4);
     },
     [](Home&) {},
     [](ServicesTestWorld& t, Home& h) {
       EXPECT_EQ(h.Marks("guang"), "1000000");
       // The value is repaired in the preferences too, not just on screen, so the next start does
       // not meet -4 again.
       EXPECT_EQ(Pref(t, "WEEK"), 0);
       EXPECT_TRUE(t.log.HasError("\"WEEK\" holds -4"));
     }},
};

TEST(AdMore, SignInLotteryAndStaminaEdgeCases) {
  for (const Case& c : kCases) {
    // Names the row in a failure message. The preparation has to come before Enter(), and the
    // check runs straight after the actions without further frames.
    SCOPED_TRACE(c.name);
    ServicesTestWorld t;
    c.before(t);
    Home h(t);
    ASSERT_NE(h.Enter(), nullptr);
    c.act(h);
    c.check(t, h);
  }
}

TEST(AdMore, DrawsGiveTheirSectorsAtTheTableOdds) {
  // Holds both edges of most ranges: draws 0 to 3 give sector 3, 4 to 10 sector 4, 11 to 55 sector
  // 7, and so on up to 96 to 100 for sector 1. Sector numbers follow the wheel's layout, so they
  // do not rise with the draw.
  const struct {
    int draw, sector, coins;
  } cases[] = {{3, 3, 5},   {4, 4, 10},  {100, 1, 40}, {0, 3, 5},   {10, 4, 10},
               {11, 7, 15}, {55, 7, 15}, {56, 2, 20},  {65, 2, 20}, {66, 5, 25},
               {76, 6, 30}, {86, 0, 35}, {95, 0, 35},  {96, 1, 40}};
  const AdMore defaults;
  for (const auto& c : cases) {
    EXPECT_EQ(AdMore::SectorForDraw(c.draw), c.sector) << c.draw;
    EXPECT_EQ(defaults.抽奖金币[AdMore::SectorForDraw(c.draw)], c.coins) << c.draw;
  }
  int count[8] = {};
  // Both ends count, which makes 101 possible draws and not 100. Sector 7 with 11 to 55 takes 45
  // of them, and the eight counts add up to 101.
  for (int n = 0; n <= 100; ++n) ++count[AdMore::SectorForDraw(n)];
  const int expected[8] = {10, 5, 10, 4, 7, 10, 10, 45};  // in 101
  for (int s = 0; s < 8; ++s) EXPECT_EQ(count[s], expected[s]) << "sector " << s;
  // Draws outside 0 to 100 give -1, which must not be used as an index into the prize table.
  EXPECT_EQ(AdMore::SectorForDraw(-1), -1);
  EXPECT_EQ(AdMore::SectorForDraw(101), -1);
}

// ---- the wheel ----

float WheelAngle(AdMore& m) {
  // fmod keeps the sign of its input, so a negative angle such as -30 is moved up to 330. Apart()
  // relies on both its angles lying in one turn.
  float z = std::fmod(m.wheel()->transform().localEulerAngles().z, 360.0f);
  return z < 0 ? z + 360.0f : z;
}

// Degrees between two angles, the short way round.
float Apart(float a, float b) {
  // Angles of 350 and 10 differ by 340 as numbers but by 20 on the wheel, hence the smaller of d
  // and 360 - d. Without it, stops near sector 0 would look far off target.
  const float d = std::fabs(a - b);
  return std::min(d, 360.0f - d);
}

TEST(AdMore, EverySpinStopsWithin22Point5DegreesOfItsTargetAfter8SecondsAndPaysItsSector) {
  std::set<int> sectors;
  // The stopping test happens once a frame, so it is tried at several frame lengths: a long frame
  // turns the wheel further between two tests and could carry it past the target.
  for (float dt : {0.02f, 1.0f / 60, 1.0f / 30, 0.1f}) {
    ServicesTestWorld t;
    t.prefs->SetInt("TiLiFirst", 1);
    Home h(t);
    AdMore* m = h.Enter();
    ASSERT_NE(m, nullptr);
    h.Press("主页/入口/抽奖按钮");
    // Most spins run at the game's usual 0.02 s step. With 40 there and 8 at each other frame
    // length, 64 draws feed the sector count at the end.
    const int spins = dt == 0.02f ? 40 : 8;
    for (int spin = 0; spin < spins; ++spin) {
      const int coinsBefore = Pref(t, "Coin");
      h.Press("抽奖/主抽奖/领取");
      ASSERT_TRUE(m->spinning());
      const int sector = m->sector();
      sectors.insert(sector);
      EXPECT_EQ(h.Label("抽奖/领取/框/Text金币"), std::to_string(m->抽奖金币[sector]) + "金币");
      float turned = 0;
      int frames = 0;
      // The frame limit turns a wheel that never stops into a failed check instead of a hanging
      // test. At 0.02 s it allows 400 s, far beyond the 10.5 s expected.
      while (m->spinning() && frames < 20000) {
        const float before = WheelAngle(*m);
        t.Step(1, dt);
        // Keeps the largest turn seen in one frame, measured the short way round. It shows that
        // the wheel really moves and is not just set to its target at the end.
        turned = std::max(turned, Apart(WheelAngle(*m), before));
        ++frames;
      }
      ASSERT_FALSE(m->spinning()) << "dt " << dt << ": the wheel never stopped";
      // The wheel cannot stop in the first 8 s. After that it waits for its target to come round,
      // which takes up to one turn, so the end time varies with the sector.
      EXPECT_GT(m->spinTime(), 8.0f);
      EXPECT_LT(m->spinTime(), 8.0f + 2.5f) << "dt " << dt << ": at most one more turn after 8 s";
      EXPECT_LE(Apart(WheelAngle(*m), m->targetAngle()), 22.5f) << "dt " << dt;
      EXPECT_FLOAT_EQ(m->targetAngle(), sector * 45.0f);
      EXPECT_GT(turned, 10.0f) << "the wheel visibly turns";

      // The result comes up 2 s later; a spin in between is ignored.
      h.Press("抽奖/主抽奖/领取");
      EXPECT_FALSE(m->spinning());
      // The two waits straddle the 2 s delay: still hidden at 1.9 s, shown at 2.1 s. The press
      // just before must not start a spin, or the result would not come up in time.
      t.StepSeconds(1.9f, dt);
      EXPECT_FALSE(h.Shown("抽奖/领取"));
      t.StepSeconds(0.2f, dt);
      ASSERT_TRUE(h.Shown("抽奖/领取"));
      // Odd spins take the doubled prize and even ones the single, so both buttons are tried at
      // each frame length.
      const bool twice = spin % 2 == 1;
      h.Press(twice ? "抽奖/领取/框/双倍领取" : "抽奖/领取/框/单倍领取");
      EXPECT_EQ(Pref(t, "Coin"), coinsBefore + m->抽奖金币[sector] * (twice ? 2 : 1));
      EXPECT_FALSE(h.Shown("抽奖/领取"));
      EXPECT_TRUE(h.Shown("抽奖/领取成功"));
      m->ClaimLottery(true);  // once per spin
      EXPECT_EQ(Pref(t, "Coin"), coinsBefore + m->抽奖金币[sector] * (twice ? 2 : 1));
      h.Press("抽奖/领取成功/框/确定");
      EXPECT_FALSE(h.Shown("抽奖/领取成功"));
    }
  }
  // The draws are random, so the rare sectors may be missed. Six of eight is asked for, not all,
  // since sector 3 for one comes up in just 4 of 101 draws.
  EXPECT_GE(sectors.size(), 6u) << "the draws reach most sectors";
}

TEST(AdMore, TheWheelTurnsByFrameTimeTimesCurveTimesElapsedShareTimesTenThousand) {
  ServicesTestWorld t;
  Home h(t);
  AdMore* m = h.Enter();
  ASSERT_NE(m, nullptr);
  h.Press("主页/入口/抽奖按钮");
  m->Spin();
  const float dt = 0.02f;
  float expected = 0;
  float elapsed = 0;  // the time before each frame
  for (int frame = 0; frame < 30; ++frame) {
    // The share is the time before the frame over 8 s, so the first frame adds nothing and the
    // second adds 0.02 * curve * 0.0025 * 10000, half a degree times the curve. Adding dt to
    // elapsed before this line would shift the sum by one frame.
    expected += dt * m->curve.Evaluate(elapsed / 8) * (elapsed / 8) * 10000;
    elapsed += dt;
    t.Step(1, dt);
  }
  EXPECT_NEAR(WheelAngle(*m), std::fmod(expected, 360.0f), 0.05f);
  EXPECT_NEAR(m->spinTime(), elapsed, 1e-4);
}

TEST(AdMore, SpinIsIgnoredWhileRunningAndCloseOnlyClearsTheFlag) {
  ServicesTestWorld t;
  Home h(t);
  AdMore* m = h.Enter();
  ASSERT_NE(m, nullptr);
  h.Press("主页/入口/抽奖按钮");
  h.Press("抽奖/主抽奖/领取");
  const int sector = m->sector();
  t.StepSeconds(1);
  const float time = m->spinTime();
  // Twenty calls make it very unlikely that new draws would all land on the old sector, so an
  // unchanged sector shows that the calls were ignored.
  for (int i = 0; i < 20; ++i) m->Spin();  // different draws would change the sector
  EXPECT_EQ(m->sector(), sector);
  EXPECT_FLOAT_EQ(m->spinTime(), time);

  h.Press("抽奖/主抽奖/关闭");
  EXPECT_FALSE(m->spinning());
  EXPECT_FALSE(h.Shown("抽奖"));  // the close button also puts the panel away
  const float angle = WheelAngle(*m);
  t.Step();
  // Closing clears the running flag but not the motion, so angle and time both go on. Code that
  // needs to know whether the wheel stands still cannot rely on spinning() alone.
  EXPECT_NE(WheelAngle(*m), angle) << "a closed wheel goes on turning";
  EXPECT_GT(m->spinTime(), time);
  // A new spin replaces the running one.
  h.Press("主页/入口/抽奖按钮");
  h.Press("抽奖/主抽奖/领取");
  EXPECT_TRUE(m->spinning());
  // With the flag cleared a new spin is accepted, and it must restart the time from 0 instead of
  // carrying on from the old one.
  EXPECT_LT(m->spinTime(), 0.001f);
}

TEST(AdMore, ACurveThatWouldStopTheWheelShortIsReplaced) {
  ServicesTestWorld t;
  // Builds on the normal overlay and overrides just its curve, with a last key of value 0 at share
  // 1. Speed is proportional to the curve, so the wheel would stand still at 8 s wherever it was
  // and never reach its target.
  t.world->resources().Add("UI/FlatWheel", Json::parse(R"({"prefab": "UI/HomeOverlay",
      "components": [{"type": "AdMore", "curve": [[0, 1], [1, 0]]}]})"));
  t.Enter("Home", Json::array({Json{{"prefab", "UI/FlatWheel"}}}));
  Home h(t);
  AdMore* m = h.Overlay();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(t.log.HasError("speed curve must end above 0"));
  EXPECT_GT(m->curve.Evaluate(1), 0.0f);
  m->Spin();
  // 12 s covers the 8 s of free turning and the turn of up to 2.5 s after them, so a working
  // replacement curve has stopped by then.
  t.StepSeconds(12);
  EXPECT_FALSE(m->spinning());
}

TEST(AdMore, TheDefaultCurveKeepsTheWheelTurningAfter8SecondsAtAFewDegreesAFrame) {
  // Shares above 1 are the time after 8 s, when the wheel looks for its target; 1.4 is 11.2 s. At
  // 150 degrees a second a full turn takes 2.4 s, which fits the 2.5 s allowed. The upper limit
  // keeps a frame of 1/30 s shorter than the 45 degree window around the target.
  const dh::AnimationCurve c = AdMore::DefaultCurve();
  for (float u : {1.0f, 1.2f, 1.4f}) {
    const float degreesPerSecond = c.Evaluate(u) * u * 10000;
    EXPECT_GT(degreesPerSecond, 150.0f) << u;
    EXPECT_LT(degreesPerSecond * (1.0f / 30), 22.5f) << u << ": it cannot jump over its window";
  }
}

// ---- stamina over time ----

TEST(AdMore, StaminaRefillsEvery120SecondsOfPlay) {
  ServicesTestWorld t;
  Returning(t, 4);
  // 100 s away is less than a step, so the start adds nothing and also leaves the stored time
  // alone. Those 100 s therefore still count towards the next point.
  t.prefs->SetString("beforeTime", std::to_string(NowMs(t) - 100'000));
  Home h(t);
  ASSERT_NE(h.Enter(), nullptr);
  EXPECT_EQ(Pref(t, "TiLi"), 4);  // 100 s: no whole step yet
  // Brings the time away to 130 s on the clock, but the overlay looks again only after 120 s of
  // play. The point thus appears between 119 s and 120.5 s of stepping, not at once.
  t.clock.SetUtcTicks(t.clock.UtcTicks() + 30 * dh::DateTime::kTicksPerSecond);
  t.StepSeconds(119);
  EXPECT_EQ(Pref(t, "TiLi"), 4);
  t.StepSeconds(1.5f);
  EXPECT_EQ(Pref(t, "TiLi"), 5);
  EXPECT_EQ(t.prefs->GetString("beforeTime"), std::to_string(NowMs(t)));
  EXPECT_EQ(h.Label("主页/体力/Text体力数"), "5");
  // 250 s hold two whole steps, so 5 becomes 7. The play timer needs its own further 120 s before
  // this is noticed.
  t.clock.SetUtcTicks(t.clock.UtcTicks() + 250 * dh::DateTime::kTicksPerSecond);
  t.StepSeconds(120);
  EXPECT_EQ(Pref(t, "TiLi"), 7);
  // What reached the disk is what the next run reads.
  EXPECT_EQ(t.PrefsOnDisk()->GetInt("TiLi"), 7);
}

TEST(AdMore, RefillRuleTable) {
  // Pins the edges: 119,999 ms is no step and 120,000 ms is one; 9 with two steps stops at 10; at
  // 10 or above and for negative times the rule does not apply. The largest int64 gives far more
  // steps than an int holds, so the cap has to work before the count is narrowed.
  const struct {
    int tiLi;
    int64_t elapsed;
    bool applies;
    int after;
  } cases[] = {
      {0, 0, false, 0},
      {0, 119'999, false, 0},
      {0, 120'000, true, 1},
      {4, 540'000, true, 8},
      {9, 240'000, true, 10},
      {2, 1'000 * kMinute, true, 10},
      {10, 1'000 * kMinute, false, 10},
      {15, 240'000, false, 15},
      {3, -kMinute, false, 3},
      {3, INT64_MAX, true, 10},
  };
  for (const auto& c : cases) {
    // Starts at a value no row expects, which proves that the result is written even when the rule
    // does not apply; it then equals the stamina passed in.
    int after = -1;
    EXPECT_EQ(AdMore::RefillRule(c.tiLi, c.elapsed, after), c.applies)
        << c.tiLi << " " << c.elapsed;
    EXPECT_EQ(after, c.after) << c.tiLi << " " << c.elapsed;
  }
  int64_t ms = 0;
  EXPECT_TRUE(AdMore::ParseMillis("1728266400000", ms));
  EXPECT_EQ(ms, 1728266400000);
  // The whole text must be digits: blanks, a plus sign, a fraction and an empty string are
  // refused, and so is a number of twenty digits that does not fit in 64 bits.
  for (const char* bad : {"", " 1", "1 ", "+1", "1.5", "abc", "99999999999999999999"})
    EXPECT_FALSE(AdMore::ParseMillis(bad, ms)) << bad;
}

TEST(AdMore, JudgeHaveTiLiSpendsAPointOrOpensTheStaminaPanel) {
  ServicesTestWorld t;
  Returning(t, 1);
  Home h(t);
  AdMore* m = h.Enter();
  ASSERT_NE(m, nullptr);
  // The last point can still be spent. With 0 left the call returns false, keeps the value at 0
  // and opens the panel, where the video button adds 5.
  EXPECT_TRUE(m->judgeHaveTiLi());
  EXPECT_EQ(Pref(t, "TiLi"), 0);
  EXPECT_EQ(h.Label("主页/体力/Text体力数"), "0");
  EXPECT_FALSE(h.Shown("体力"));
  EXPECT_FALSE(m->judgeHaveTiLi());
  EXPECT_EQ(Pref(t, "TiLi"), 0);
  EXPECT_TRUE(h.Shown("体力"));
  h.Press("体力/体力框/视频体力");
  EXPECT_EQ(Pref(t, "TiLi"), 5);
}

TEST(AdMore, BothCoinBonusButtonsAddTen) {
  ServicesTestWorld t;
  Home h(t);
  ASSERT_NE(h.Enter(), nullptr);
  h.Press("主页/金币/金币激励");
  EXPECT_EQ(Pref(t, "Coin"), 10);
  // Opened directly, since the usual way here is a purchase with too few coins and the player now
  // holds enough.
  h.Overlay()->ShowPanel("金币不足");
  h.Press("金币不足/框/金币激励");
  EXPECT_EQ(Pref(t, "Coin"), 20);
  EXPECT_FALSE(h.Shown("金币不足"));  // and the panel goes away
  EXPECT_EQ(h.Label("主页/金币/Text金币数"), "20");
}

// ---- the overlay as a whole ----

TEST(AdMore, EveryNamedObjectIsWhereTheOverlayLooksForIt) {
  ServicesTestWorld t;
  Home h(t);
  AdMore* m = h.Enter();
  ASSERT_NE(m, nullptr);
  const dh::Transform* root = &m->transform();
  // Passes a null parent through, so that one missing object gives a named failure in the loop
  // below and does not crash nested lookups.
  auto find = [](const GameObject* parent, const char* name) {
    return parent ? MyHelper::FindChild(&parent->transform(), name) : nullptr;
  };
  GameObject* canvas = &root->GetChild(0)->gameObject();
  GameObject* signIn = MyHelper::FindChild(root, "签到");
  GameObject* lottery = MyHelper::FindChild(root, "抽奖");
  GameObject* home = MyHelper::FindChild(root, "主页");
  GameObject* stamina = MyHelper::FindChild(root, "体力");
  GameObject* poor = MyHelper::FindChild(root, "金币不足");
  GameObject* wheelPage = find(lottery, "主抽奖");
  // Names repeat across the overlay, and a search by name can hit the wrong one: the lottery has a
  // claim object both as a direct child and inside its wheel page. The parent column therefore
  // checks which of them was found. Rows without a parent are checked for their button alone.
  const struct {
    GameObject* found;
    GameObject* parent;  // the object it must sit under (directly, unless deep)
    bool deep;
    bool button;
    const char* what;
  } cases[] = {
      {signIn, canvas, false, false, "签到"},
      {find(signIn, "主签到"), signIn, false, false, "主签到"},
      {find(signIn, "领取"), signIn, false, false, "签到/领取"},
      {find(find(signIn, "领取"), "双倍领取"), find(signIn, "领取"), true, true, "签到 双倍领取"},
      {find(find(signIn, "领取"), "单倍领取"), find(signIn, "领取"), true, true, "签到 单倍领取"},
      {find(signIn, "签到成功"), signIn, false, false, "签到成功"},
      {lottery, canvas, false, false, "抽奖"},
      {wheelPage, lottery, false, false, "主抽奖"},
      {find(wheelPage, "关闭"), wheelPage, false, true, "主抽奖/关闭"},
      {find(wheelPage, "领取"), wheelPage, false, true, "主抽奖/领取"},
      {find(wheelPage, "wheelVideo"), wheelPage, false, false, "wheelVideo"},
      {find(lottery, "Text金币"), find(lottery, "领取"), true, false, "Text金币"},
      {find(lottery, "领取"), lottery, false, false, "抽奖/领取"},
      {find(find(lottery, "领取"), "双倍领取"), find(lottery, "领取"), true, true, "抽奖 双倍领取"},
      {find(find(lottery, "领取"), "单倍领取"), find(lottery, "领取"), true, true, "抽奖 单倍领取"},
      {find(lottery, "领取成功"), lottery, false, false, "领取成功"},
      {home, canvas, false, false, "主页"},
      {find(find(home, "金币"), "金币激励"), find(home, "金币"), false, true, "主页 金币激励"},
      {find(find(home, "体力"), "体力激励"), find(home, "体力"), false, true, "主页 体力激励"},
      {stamina, canvas, false, false, "体力 panel"},
      {find(stamina, "视频体力"), &stamina->transform().GetChild(0)->gameObject(), true, true,
       "视频体力"},
      {find(stamina, "金币体力"), &stamina->transform().GetChild(0)->gameObject(), true, true,
       "金币体力"},
      {&stamina->transform().GetChild(0)->GetChild(0)->GetChild(0)->gameObject(), nullptr, false,
       true, "体力 home button"},
      {find(stamina, "获得体力"), stamina, false, false, "获得体力"},
      {poor, canvas, false, false, "金币不足"},
      {find(poor, "金币激励"), poor, true, true, "金币不足 金币激励"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.found, nullptr) << c.what;
    if (c.parent) {
      if (c.deep) {
        EXPECT_TRUE(c.found->transform().IsChildOf(c.parent->transform())) << c.what;
      } else {
        EXPECT_EQ(c.found->transform().parent(), &c.parent->transform()) << c.what;
      }
    }
    if (c.button) {
      EXPECT_NE(c.found->GetComponent<dh::Button>(), nullptr) << c.what;
    }
  }
  GameObject* row = find(signIn, "主签到");
  // The cells are reached by index here, so the count must be exactly 7 before the loop reads
  // them.
  ASSERT_EQ(row->transform().childCount(), 7);
  for (int i = 0; i < 7; ++i) {
    dh::Transform* cell = row->transform().GetChild(i);
    ASSERT_NE(cell->Find("guang"), nullptr) << i;
    EXPECT_NE(cell->Find("guang")->gameObject().GetComponent<dh::Button>(), nullptr) << i;
    ASSERT_NE(cell->Find("ylq"), nullptr) << i;
  }
  EXPECT_NE(m->体力Txt.get(), nullptr);
  EXPECT_NE(m->金币Txt.get(), nullptr);
  // A lookup that failed during start would have been logged, so an empty error list covers names
  // that the table does not hold.
  EXPECT_TRUE(t.log.errors.empty()) << t.log.errors.front();
}

TEST(AdMore, APlayerTapsThroughSignInAndTheWheel) {
  ServicesTestWorld t;
  t.prefs->SetInt("DAY", 6);
  t.prefs->SetInt("WEEK", 1);
  Home h(t);
  AdMore* m = h.Enter();
  ASSERT_NE(m, nullptr);
  auto tap = [&](const std::string& path) {
    // Goes through the input system and not straight to Press(), so a button that cannot be
    // reached by a tap fails here. The frames after it let the tap take effect.
    ASSERT_TRUE(t.input->TapUi("HomeOverlay/Canvas/" + path)) << path;
    t.Step(2);
  };
  // The sign-in panel opens by itself on the first start; today's day 2 is lit.
  ASSERT_TRUE(h.Shown("签到"));
  tap(h.Cell(1, "guang"));
  ASSERT_TRUE(h.Shown("签到/领取"));
  tap("签到/领取/框/单倍领取");
  EXPECT_EQ(Pref(t, "Coin"), 10);
  ASSERT_TRUE(h.Shown("签到/签到成功"));
  tap("签到/签到成功/框/确定");
  EXPECT_FALSE(h.Shown("签到/签到成功"));
  tap("签到/框/关闭签到");
  EXPECT_FALSE(h.Shown("签到"));

  tap("主页/入口/抽奖按钮");
  ASSERT_TRUE(h.Shown("抽奖"));
  tap("抽奖/主抽奖/领取");
  ASSERT_TRUE(m->spinning());
  // Enough for the longest spin of 10.5 s and the 2 s before the result comes up.
  t.StepSeconds(14);
  ASSERT_TRUE(h.Shown("抽奖/领取"));
  const int prize = m->抽奖金币[m->sector()];
  tap("抽奖/领取/框/双倍领取");
  EXPECT_EQ(Pref(t, "Coin"), 10 + 2 * prize);
  tap("抽奖/领取成功/框/确定");
  tap("抽奖/主抽奖/关闭");
  EXPECT_FALSE(h.Shown("抽奖"));

  tap("主页/入口/体力按钮");
  ASSERT_TRUE(h.Shown("体力"));
  tap("体力/体力框/金币体力");
  EXPECT_TRUE(h.Shown("体力/获得体力"));
  // A first start gives 10 points, and the bought one is not held to the refill's cap. The 10
  // coins from sign-in alone already cover the price.
  EXPECT_EQ(Pref(t, "TiLi"), 11);
  tap("体力/获得体力/框/确定");
  tap("体力/体力框/顶栏/关闭体力");
  EXPECT_FALSE(h.Shown("体力"));
  tap("主页/体力/体力激励");
  EXPECT_EQ(Pref(t, "TiLi"), 16);
  EXPECT_EQ(h.Label("主页/体力/Text体力数"), "16");
  EXPECT_TRUE(t.log.errors.empty()) << t.log.errors.front();
}

TEST(AdMore, OneOverlayPerProcessShownOnTheHomePageOnly) {
  ServicesTestWorld t;
  t.world->scenes().AddScene("game", Json{{"objects", Json::array({Obj("Level")})}});
  Home h(t);
  AdMore* first = h.Enter();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(h.Shown("签到"));
  EXPECT_TRUE(first->gameObject().dontDestroyOnLoad());

  t.world->scenes().LoadScene("game");
  t.Step(2);
  // Overlay() also gives null if the load had left two of them, so this checks the count as well
  // as the identity.
  ASSERT_EQ(h.Overlay(), first);                                            // it survives the load
  EXPECT_FALSE(first->transform().GetChild(0)->gameObject().activeSelf());  // but is put away

  // Back on the home page: the scene's new overlay replaces the old one, and the sign-in
  // panel no longer opens by itself.
  t.world->scenes().LoadScene("Home");
  t.Step(2);
  // Must be fetched again, because the first overlay is gone once the new scene's one has taken
  // over. The old pointer serves below for comparison and must not be followed.
  AdMore* second = h.Overlay();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(h.Shown("签到"));

  second->isShow(false);
  EXPECT_FALSE(second->transform().GetChild(0)->gameObject().activeSelf());
  second->isShow(true);
  EXPECT_TRUE(h.Shown("主页"));
}

TEST(AdMore, TheStaminaPanelsHomeButtonGoesToTheHomePage) {
  ServicesTestWorld t;
  Home h(t);
  ASSERT_NE(h.Enter(), nullptr);
  // The home page is already the active scene, so its name alone would prove nothing. The load
  // count shows that it was really loaded again.
  const int loads = t.world->scenes().loadCount();
  h.Press("主页/入口/体力按钮");
  h.Press("体力/体力框/顶栏/首页");
  t.Step();
  EXPECT_EQ(t.world->scenes().loadCount(), loads + 1);
  EXPECT_EQ(t.world->scenes().activeSceneName(), "Home");
}

TEST(AdMore, WithoutPreferencesTheOverlayStillRuns) {
  // Does its setup by hand, without ServicesTestWorld, because that one brings a preferences store
  // and this test needs a world that has none.
  dh::RegisterEngineComponents();
  AdMore::StaticType();
  AdMore::ResetForTests();
  dh::LogCapture log;
  dh::World world{dh::WorldConfig{"", true, 1}};
  world.scenes().AddScene("Home",
                          Json{{"objects", Json::array({Json{{"prefab", "UI/HomeOverlay"}}})}});
  world.scenes().LoadScene("Home");
  world.step(0.02f);
  EXPECT_TRUE(log.HasError("no preferences store"));
  AdMore* m = world.FindObjectOfType<AdMore>();
  ASSERT_NE(m, nullptr);
  m->Spin();
  // 800 steps of 0.02 s are 16 s, more than the longest spin and its result delay, so the wheel's
  // whole course runs without a store to write to.
  for (int i = 0; i < 800; ++i) world.step(0.02f);
  EXPECT_FALSE(m->spinning());
  // Clears the state kept per process, such as the sign-in panel having opened once, so that it
  // does not reach a test that runs later.
  AdMore::ResetForTests();
}

}  // namespace
