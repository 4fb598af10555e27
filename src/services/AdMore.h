// The overlay of the advertising layer's home page: a coin balance, a stamina meter that
// refills over time, a seven-day sign-in calendar and a prize wheel, all counted in the
// persistent preferences so that they survive restarts. Nothing in play reads them.
//
// The overlay is one object tree (the resource "UI/HomeOverlay"): this component sits on its
// root, the root's first child is the overlay's canvas, and every panel is found below it by
// name when the overlay starts (MyHelper::FindChild), which also wires the panels' buttons:
//   签到 (sign-in) / 主签到 (seven day cells with "guang" and "ylq"), 领取 (claim dialog with
//     双倍领取 and 单倍领取), 签到成功
//   抽奖 (lottery) / 主抽奖 (wheel page: 关闭, 领取 = spin, wheelVideo), 领取 (claim dialog
//     holding Text金币), 领取成功
//   主页 (home page) / 金币 / 金币激励, 主页 / 体力 / 体力激励
//   体力 (stamina) / its first child holding 视频体力 and 金币体力, and three levels down its
//     first child the home button; 获得体力
//   金币不足 (not enough coins) / 金币激励
// Scene data opens and closes panels with ShowPanel / HidePanel ("抽奖", "抽奖/领取成功").
//
// Preferences: "Coin", "TiLi", "TiLiFirst", "DAY" (day of the month of the last sign-in),
// "WEEK" (days claimed in the running cycle) as integers and "beforeTime" (milliseconds since
// 1970 UTC of the last refill, decimal text). Dates and the refill read the device clock
// (dh::Clock::Device()), which tests set.
//
// One overlay lives per process: it survives scene loads, a newer copy started later destroys
// the older one, and it shows itself on the home page scene only (a surviving overlay would
// otherwise cover the game and take its touches).
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/FieldTypes.h"
#include "core/Ref.h"

namespace dh {
class PlayerPrefs;
class Text;
}  // namespace dh

namespace duskhouse {

class AdMore : public dh::Component {
  DH_COMPONENT(AdMore, dh::Component)
 public:
  static constexpr const char* kHomeScene = "Home";
  static constexpr const char* kCoinKey = "Coin";
  static constexpr const char* kTiLiKey = "TiLi";
  static constexpr const char* kTiLiFirstKey = "TiLiFirst";
  static constexpr const char* kBeforeTimeKey = "beforeTime";
  static constexpr const char* kDayKey = "DAY";
  static constexpr const char* kWeekKey = "WEEK";

  static constexpr int kCycleDays = 7;
  static constexpr int kRefillCap = 10;             // the refill stops here; bonuses do not
  static constexpr int64_t kRefillStepMs = 120000;  // one stamina point per two minutes
  static constexpr float kRefillPeriod = 120.0f;    // seconds of game time between refills
  static constexpr int kStaminaBonus = 5;
  static constexpr int kCoinBonus = 10;
  static constexpr int kStaminaPrice = 10;  // coins for one stamina point
  static constexpr float kSpinSeconds = 8.0f;
  static constexpr float kStopWindow = 22.5f;  // degrees either side of the target
  static constexpr float kSectorDegrees = 45.0f;
  static constexpr float kSpinScale = 10000.0f;
  static constexpr float kClaimDialogDelay = 2.0f;

  // ---- fields, in declaration order ----
  // Coins of sign-in day 1..7.
  std::vector<int32_t> 签到金币{5, 10, 15, 20, 25, 30, 35};
  // Coins of wheel sector 0..7.
  std::vector<int32_t> 抽奖金币{35, 40, 20, 5, 10, 25, 30, 15};
  // The sign-in panel and the lottery panel.
  dh::Ref<dh::GameObject> 签到;
  dh::Ref<dh::GameObject> 抽奖;
  // The per-frame spin while the wheel turns; empty otherwise.
  std::function<void()> a;
  // The sign-in panel opens by itself on the first start in a process only.
  static bool onceGame;
  // Stamina given on the very first start.
  int32_t defaultTiLi = 10;
  // The stamina and coin labels, set in the scene.
  dh::Ref<dh::Text> 体力Txt;
  dh::Ref<dh::Text> 金币Txt;
  // The row of day cells and the wheel page.
  dh::Ref<dh::GameObject> 主签到;
  dh::Ref<dh::GameObject> 主抽奖;
  // Wheel speed over the normalised time 0..1 of the first 8 s, set in the scene.
  dh::AnimationCurve curve = DefaultCurve();
  // The stamina panel.
  dh::Ref<dh::GameObject> 体力;

  void Start() override;
  void Update() override;

  // Shows or hides the overlay's first child (the whole visible overlay).
  void isShow(bool visible);
  // Spends one stamina point when there is one; otherwise opens the stamina panel.
  bool judgeHaveTiLi();
  // The same for a button: the answer is only the panel opening.
  void UseTiLi() { judgeHaveTiLi(); }

  // ---- the operations the overlay's buttons are wired to ----
  void ClaimSignIn(bool twice);   // the sign-in claim, single or double
  void ShowSignInDialog();        // today's highlight tapped
  void Spin();                    // ignored while a spin runs or its result is due
  void ClearSpinning();           // "关闭" of the wheel page: the wheel turns on regardless
  void ShowLotteryDialog();       // 2 s after the wheel stops
  void ClaimLottery(bool twice);  // once per spin
  void CoinBonus();               // "Coin" + 10
  void StaminaBonus();            // "TiLi" + 5, no upper limit
  void BuyStamina();              // 10 coins for one point, or the not-enough-coins panel
  void RefillStamina();           // at start and every 120 s
  void GoHome();                  // the stamina panel's home button: scene "Home"

  // Panels by name or path below the overlay root (scene data: open and close buttons).
  void ShowPanel(std::string_view path);
  void HidePanel(std::string_view path);

  // ---- rules, for tests and tools ----
  // The sector of a draw 0..100 (table of the prize odds); -1 outside that range.
  static int SectorForDraw(int n);
  // Stamina after a refill of `tiLi` with `elapsedMs` since the last one, and whether the
  // refill takes effect (then "beforeTime" becomes now).
  static bool RefillRule(int tiLi, int64_t elapsedMs, int& outTiLi);
  // Decimal text of a 64-bit integer, nothing else; false for anything else.
  static bool ParseMillis(std::string_view text, int64_t& out);
  // An ease-out wheel: about 1,200 degrees a second at its fastest and still 200 at 8 s, so
  // that after 8 s the wheel moves at most a few degrees a frame and always stops inside its
  // window, within one more turn.
  static dh::AnimationCurve DefaultCurve();

  // ---- state, for tests ----
  bool spinning() const { return spinning_; }
  int sector() const { return sector_; }  // -1 until a spin chose one (and after its claim)
  float targetAngle() const { return target_; }
  float spinTime() const { return spinT_; }
  dh::GameObject* wheel() const { return wheel_.get(); }
  int offeredCell() const { return offeredCell_; }  // today's cell, -1 when nothing is offered

  static void ResetForTests() { onceGame = true; }

 private:
  dh::PlayerPrefs* Prefs() const;
  int GetInt(const char* key) const;
  void SetInt(const char* key, int value);
  int64_t BeforeTime();
  static int64_t NowMillis();
  static int TodayOfMonth();

  void SetUpSignIn();
  void SignInCheck();
  void RefreshClaimedMarks();
  dh::GameObject* Cell(int index) const;
  dh::GameObject* CellPart(int index, std::string_view part) const;

  void SetUpLottery();
  void SpinStep();
  void StopSpin();

  void SetUpStamina();
  void ShowCoin();
  void ShowTiLi();
  void AddCoins(int amount);

  dh::GameObject* Below(const dh::Ref<dh::GameObject>& parent, std::string_view name) const;
  void Wire(dh::GameObject* go, void (AdMore::*op)(), std::string_view what);
  void WireClaim(dh::GameObject* go, void (AdMore::*op)(bool), bool twice, std::string_view what);
  void SetShown(dh::GameObject* go, bool on);

  bool spinning_ = false;
  int sector_ = -1;
  float target_ = 0;
  float spinT_ = 0;
  dh::Ref<dh::GameObject> wheel_;
  bool dropAction_ = false;  // the spin stopped: `a` is cleared after its call
  int offeredCell_ = -1;
  int lastSceneLoad_ = -1;
  std::string reportedBeforeTime_;  // the last unreadable "beforeTime" logged
  mutable std::set<std::string> reportedRange_;  // negative counts logged ("Coin=-5")
};

}  // namespace duskhouse
