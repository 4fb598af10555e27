/*
 * Runs an overlay that survives scene loads and handles the daily sign-in, a prize wheel, coins
 * and stamina. Start finds the panels by name, wires their buttons to the handlers and begins the
 * timed refill; Update runs the current per-frame action and shows the overlay in the home scene
 * only. Balances live in the preferences, not in members: handlers read them through GetInt, write
 * them through SetInt and then refresh the labels. A claim is armed by offeredCell_ or sector_,
 * and -1 in either means there is nothing to claim.
 */
#include "services/AdMore.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "net/Clock.h"
#include "services/MyHelper.h"
#include "storage/PlayerPrefs.h"
#include "ui/Text.h"

namespace duskhouse {

using dh::GameObject;
using dh::Log;

// Shared by all instances, so an overlay created on a later visit does not open the sign-in panel
// again.
bool AdMore::onceGame = true;

DH_REFLECT(AdMore) {
  using namespace dh::lookup;
  // The overlay finds its panels below itself, by name.
  t.Looks({Child("签到"), Child("抽奖"), Child("主页"), Child("金币不足"), Scene(AdMore::kHomeScene)});
  t.StaticReset(&AdMore::ResetForTests);
  // Invoke and InvokeRepeating below use the strings "ShowLotteryDialog" and "RefillStamina";
  // renaming either operation means changing the string there as well.
  t.Field("签到金币", &AdMore::签到金币)
      .Field("抽奖金币", &AdMore::抽奖金币)
      .Field("defaultTiLi", &AdMore::defaultTiLi)
      .Field("体力Txt", &AdMore::体力Txt)
      .Field("金币Txt", &AdMore::金币Txt)
      .Field("curve", &AdMore::curve)
      .Op("isShow", &AdMore::isShow)
      .Op("UseTiLi", &AdMore::UseTiLi)
      .Op("ClaimSignIn", &AdMore::ClaimSignIn)
      .Op("ShowSignInDialog", &AdMore::ShowSignInDialog)
      .Op("Spin", &AdMore::Spin)
      .Op("ClearSpinning", &AdMore::ClearSpinning)
      .Op("ShowLotteryDialog", &AdMore::ShowLotteryDialog)
      .Op("ClaimLottery", &AdMore::ClaimLottery)
      .Op("CoinBonus", &AdMore::CoinBonus)
      .Op("StaminaBonus", &AdMore::StaminaBonus)
      .Op("BuyStamina", &AdMore::BuyStamina)
      .Op("RefillStamina", &AdMore::RefillStamina)
      .Op("GoHome", &AdMore::GoHome)
      .Op("ShowPanel", &AdMore::ShowPanel)
      .Op("HidePanel", &AdMore::HidePanel);
}

namespace {

// Balances are plain ints in the preferences; a bonus on a balance near the top stays at the
// top instead of wrapping to a debt.
int SaturatingAdd(int value, int amount) {
  // Splitting by sign keeps the test itself from overflowing: with value INT_MAX - 10 and amount
  // 100, value exceeds INT_MAX - 100, so the result is INT_MAX.
  if (amount > 0 && value > INT_MAX - amount) return INT_MAX;
  if (amount < 0 && value < INT_MIN - amount) return INT_MIN;
  return value + amount;
}

}  // namespace

// ---- rules ----

int AdMore::SectorForDraw(int n) {
  // The bands cover 0 to 100 inclusive, 101 equally likely draws in Spin. Sector 7 owns 45 of them
  // (11 to 55), sectors 0, 2, 5 and 6 ten each, sector 4 seven, sector 1 five and sector 3 four.
  // The tests run from high to low, so each needs only its lower bound.
  if (n < 0 || n > 100) return -1;
  if (n >= 96) return 1;
  if (n >= 86) return 0;
  if (n >= 76) return 6;
  if (n >= 66) return 5;
  if (n >= 56) return 2;
  if (n >= 11) return 7;
  if (n >= 4) return 4;
  return 3;
}

bool AdMore::RefillRule(int tiLi, int64_t elapsedMs, int& outTiLi) {
  outTiLi = tiLi;
  const int64_t gained = elapsedMs / kRefillStepMs;  // whole steps only: the rest is dropped
  if (gained < 1 || tiLi >= kRefillCap) return false;
  // The sum is made in 64 bits and limited before the cast, because a very old time stamp can
  // yield a gain too large for an int.
  outTiLi = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(tiLi) + gained, kRefillCap));
  return true;
}

bool AdMore::ParseMillis(std::string_view text, int64_t& out) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // The whole text must be a number: "123ms" stops before the end and fails. On failure out keeps
  // its old value.
  if (text.empty() || ec != std::errc() || ptr != end) return false;
  out = v;
  return true;
}

dh::AnimationCurve AdMore::DefaultCurve() {
  dh::AnimationCurve c;
  // SpinStep multiplies the curve by the elapsed fraction, so the wheel starts from rest: the
  // factor is 0 at the start, 0.12 at fraction 0.12, 0.045 at 0.75 and 0.02 at the end.
  c.keys = {{0.0f, 0.8f}, {0.12f, 1.0f}, {0.45f, 0.25f}, {0.75f, 0.06f}, {1.0f, 0.02f}};
  return c;
}

// ---- preferences and clock ----

dh::PlayerPrefs* AdMore::Prefs() const { return world().Get<dh::PlayerPrefs>(); }

int AdMore::GetInt(const char* key) const {
  const dh::PlayerPrefs* prefs = Prefs();
  const int v = prefs ? prefs->GetInt(key, 0) : 0;
  // Coins and stamina are counts: a negative one from the disk would let the shop and the
  // refill misbehave; it reads as 0, said once per value.
  if (v < 0 && (std::string_view(key) == kCoinKey || std::string_view(key) == kTiLiKey)) {
    const std::string id = std::string(key) + "=" + std::to_string(v);
    // The id holds key and value, so the periodic refill does not repeat the message, while a
    // different bad value is reported again.
    if (reportedRange_.insert(id).second)
      Log::Error("AdMore: the preference \"" + std::string(key) + "\" holds " + std::to_string(v) +
                 ", below 0; it counts as 0");
    return 0;
  }
  return v;
}

void AdMore::SetInt(const char* key, int value) {
  if (dh::PlayerPrefs* prefs = Prefs()) prefs->SetInt(key, value);
}

int64_t AdMore::BeforeTime() {
  const dh::PlayerPrefs* prefs = Prefs();
  const std::string text = prefs ? prefs->GetString(kBeforeTimeKey, "0") : "0";
  int64_t ms = 0;
  if (ParseMillis(text, ms)) return ms;
  // Remembering the last bad text keeps the repeated refill from logging it on every call.
  if (text != reportedBeforeTime_) {
    reportedBeforeTime_ = text;
    Log::Error("AdMore: the preference \"beforeTime\" holds \"" + Log::Printable(Log::Quote(text)) +
               "\", not a number of milliseconds; the stamina refill counts from 0");
  }
  return 0;
}

int64_t AdMore::NowMillis() {
  // Based on UTC, so a change of time zone does not add or remove refill time; the sign-in day
  // below follows the local date instead.
  return dh::Clock::Device().UtcTicks() / (dh::DateTime::kTicksPerSecond / 1000);
}

int AdMore::TodayOfMonth() { return dh::Clock::Device().LocalNow().day(); }

// ---- start and frame ----

void AdMore::Start() {
  std::vector<AdMore*> all;
  world().FindObjectsOfType(all);
  if (all.size() >= 2) {
    // Creation order: the overlay left from an earlier visit goes, the new one stays.
    world().Destroy(&all.front()->gameObject());
    // When this instance is the one being removed, it must not wire buttons or start the refill
    // timer.
    if (all.front() == this) return;
  }
  world().DontDestroyOnLoad(&gameObject());
  // Taking the current count here keeps Update from treating the load that brought the overlay as
  // a new one.
  lastSceneLoad_ = world().scenes().loadCount();

  if (!Prefs())
    Log::Error("AdMore: no preferences store installed; coins and stamina are not kept");
  if (!金币Txt) Log::Error("AdMore: no coin label set in 金币Txt");
  if (!体力Txt) Log::Error("AdMore: no stamina label set in 体力Txt");
  if (curve.keys.empty() || curve.keys.back().value <= 0) {
    // A curve that ends at 0 would leave the wheel standing short of its target for ever.
    Log::Error("AdMore: the wheel's speed curve must end above 0; using the built-in one");
    curve = DefaultCurve();
  }

  // Both panels must be found before the set-up calls below, which search inside them.
  签到 = MyHelper::FindChild(&transform(), "签到");
  抽奖 = MyHelper::FindChild(&transform(), "抽奖");
  if (!签到) Log::Error("AdMore: the overlay has no sign-in panel \"签到\"");
  if (!抽奖) Log::Error("AdMore: the overlay has no lottery panel \"抽奖\"");
  SetUpSignIn();
  SetUpLottery();
  SetUpStamina();

  InvokeRepeating("RefillStamina", kRefillPeriod, kRefillPeriod);
  // The repeating call first fires after a full period, so this one credits the time away and
  // fills the stamina label at once. It has to follow SetUpStamina, whose first-run default would
  // otherwise overwrite the refilled amount.
  RefillStamina();
  ShowCoin();

  GameObject* home = MyHelper::FindChild(&transform(), "主页");
  Wire(MyHelper::FindPath(home ? &home->transform() : nullptr, "金币/金币激励"), &AdMore::CoinBonus,
       "主页/金币/金币激励");
  GameObject* poor = MyHelper::FindChild(&transform(), "金币不足");
  Wire(MyHelper::FindChild(poor ? &poor->transform() : nullptr, "金币激励"), &AdMore::CoinBonus,
       "金币不足/金币激励");
}

void AdMore::Update() {
  if (a) {
    a();
    // Cleared out here, not inside the closure that is running.
    if (dropAction_) a = nullptr;
    dropAction_ = false;
  }
  const int loads = world().scenes().loadCount();
  // Comparing load counts rather than scene names also catches a reload of the same scene.
  if (loads != lastSceneLoad_) {
    lastSceneLoad_ = loads;
    isShow(world().scenes().activeSceneName() == kHomeScene);
  }
}

void AdMore::isShow(bool visible) {
  if (transform().childCount() == 0) return;
  // Switches the first child, not the overlay object itself, which carries this component and must
  // go on noticing scene loads in Update.
  transform().GetChild(0)->gameObject().SetActive(visible);
}

// Not a mere query: a true result has already spent one stamina, so the caller must not deduct it
// again. With none left it opens the stamina panel and returns false.
bool AdMore::judgeHaveTiLi() {
  const int tiLi = GetInt(kTiLiKey);
  if (tiLi >= 1) {
    SetInt(kTiLiKey, tiLi - 1);
    ShowTiLi();
    return true;
  }
  SetShown(体力.get(), true);
  return false;
}

// ---- sign-in ----

GameObject* AdMore::Cell(int index) const {
  GameObject* row = 主签到.get();
  // The position in the row is the day: index 0 is day 1. Out-of-range indexes give null, which
  // SetShown ignores.
  if (!row || index < 0 || index >= row->transform().childCount()) return nullptr;
  return &row->transform().GetChild(index)->gameObject();
}

GameObject* AdMore::CellPart(int index, std::string_view part) const {
  GameObject* cell = Cell(index);
  dh::Transform* t = cell ? cell->transform().Find(part) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

void AdMore::SetUpSignIn() {
  SetShown(签到.get(), onceGame);
  onceGame = false;
  主签到 = Below(签到, "主签到");
  if (!主签到) {
    Log::Error("AdMore: the sign-in panel has no row of days \"主签到\"");
  } else if (主签到->transform().childCount() < kCycleDays) {
    Log::Error("AdMore: the row of days \"主签到\" has " +
               std::to_string(主签到->transform().childCount()) + " cells instead of 7");
  }
  SignInCheck();
  RefreshClaimedMarks();
  GameObject* dialog = Below(签到, "领取");
  const dh::Transform* at = dialog ? &dialog->transform() : nullptr;
  WireClaim(MyHelper::FindChild(at, "双倍领取"), &AdMore::ClaimSignIn, true, "签到/领取/双倍领取");
  WireClaim(MyHelper::FindChild(at, "单倍领取"), &AdMore::ClaimSignIn, false, "签到/领取/单倍领取");
}

void AdMore::RefreshClaimedMarks() {
  const int week = std::clamp(GetInt(kWeekKey), 0, kCycleDays);
  // WEEK counts the claims in the current cycle: with 3, cells 0, 1 and 2 carry the mark and the
  // rest lose it.
  for (int i = 0; i < kCycleDays; ++i) SetShown(CellPart(i, "ylq"), i < week);
}

void AdMore::SignInCheck() {
  // Cleared first, so every early return below leaves nothing to claim.
  offeredCell_ = -1;
  if (GetInt(kDayKey) == TodayOfMonth()) {
    RefreshClaimedMarks();  // signed in already today: nothing on offer
    return;
  }
  int week = GetInt(kWeekKey);
  if (week < 0) {
    Log::Error("AdMore: the preference \"WEEK\" holds " + std::to_string(week) +
               "; the sign-in cycle starts again at day 1");
    week = 0;
    SetInt(kWeekKey, 0);
  }
  // This is reached only on a day not yet claimed, so after the seventh claim all seven marks stay
  // up for the rest of that day.
  if (week >= kCycleDays) {
    week = 0;  // a new cycle after the seventh claim
    SetInt(kWeekKey, 0);
  }
  for (int i = 0; i < week; ++i) {
    SetShown(CellPart(i, "guang"), false);
    SetShown(CellPart(i, "ylq"), true);
  }
  GameObject* highlight = CellPart(week, "guang");
  if (!highlight) {
    Log::Error("AdMore: day cell " + std::to_string(week) +
               " has no highlight \"guang\"; today's sign-in cannot be offered");
    return;
  }
  offeredCell_ = week;
  SetShown(highlight, true);
  Wire(highlight, &AdMore::ShowSignInDialog, "主签到 highlight");
}

void AdMore::ShowSignInDialog() {
  if (offeredCell_ < 0) return;
  SetShown(Below(签到, "领取"), true);
}

void AdMore::ClaimSignIn(bool twice) {
  if (offeredCell_ < 0) return;  // claimed already, or nothing was offered today
  SetShown(CellPart(offeredCell_, "guang"), false);
  // Disarmed before anything is paid, so a second tap on either claim button returns at the check
  // above.
  offeredCell_ = -1;
  RefreshClaimedMarks();
  SetInt(kDayKey, TodayOfMonth());
  // n is the day just claimed, counted from 1: a stored WEEK of 2 gives n = 3, and the coins come
  // from index 2.
  const int n = std::clamp(GetInt(kWeekKey), 0, kCycleDays - 1) + 1;
  SetInt(kWeekKey, n);
  RefreshClaimedMarks();
  SetShown(Below(签到, "签到成功"), true);
  if (n - 1 < static_cast<int>(签到金币.size())) {
    const int coins = 签到金币[n - 1];
    AddCoins(twice ? SaturatingAdd(coins, coins) : coins);
  } else {
    Log::Error("AdMore: no sign-in coins for day " + std::to_string(n) + " in 签到金币");
  }
  SetShown(Below(签到, "领取"), false);
  ShowCoin();
}

// ---- lottery ----

void AdMore::SetUpLottery() {
  主抽奖 = Below(抽奖, "主抽奖");
  spinning_ = false;
  sector_ = -1;
  if (!主抽奖) Log::Error("AdMore: the lottery panel has no wheel page \"主抽奖\"");
  Wire(Below(主抽奖, "关闭"), &AdMore::ClearSpinning, "主抽奖/关闭");
  Wire(Below(主抽奖, "领取"), &AdMore::Spin, "主抽奖/领取");
  GameObject* dialog = Below(抽奖, "领取");
  const dh::Transform* at = dialog ? &dialog->transform() : nullptr;
  WireClaim(MyHelper::FindChild(at, "双倍领取"), &AdMore::ClaimLottery, true, "抽奖/领取/双倍领取");
  WireClaim(MyHelper::FindChild(at, "单倍领取"), &AdMore::ClaimLottery, false,
            "抽奖/领取/单倍领取");
}

// Draws the prize first and then turns the wheel until it matches; the animation has no influence
// on the result.
void AdMore::Spin() {
  // A stopped wheel's result is still to come: a new spin would take the prize away.
  if (spinning_ || IsInvoking("ShowLotteryDialog")) return;
  GameObject* wheel = Below(主抽奖, "wheelVideo");
  // Tested before the draw, so a missing wheel leaves sector_ unchanged and creates no prize.
  if (!wheel) {
    Log::Error("AdMore: the wheel page has no wheel \"wheelVideo\"; no spin");
    return;
  }
  const int n = world().random().Range(0, 101);
  sector_ = SectorForDraw(n);
  target_ = static_cast<float>(sector_) * kSectorDegrees;
  // A sector beyond the configured list is announced as 0 coins; ClaimLottery then logs it and
  // pays nothing.
  const int coins = sector_ < static_cast<int>(抽奖金币.size()) ? 抽奖金币[sector_] : 0;
  if (dh::Text* prize =
          MyHelper::FindChild<dh::Text>(抽奖 ? &抽奖->transform() : nullptr, "Text金币"))
    prize->text = std::to_string(coins) + "金币";
  else
    Log::Error("AdMore: the lottery panel has no prize label \"Text金币\"");
  wheel_ = wheel;
  spinT_ = 0;
  spinning_ = true;
  dropAction_ = false;
  a = [this] { SpinStep(); };
}

void AdMore::SpinStep() {
  GameObject* wheel = wheel_.get();
  if (!wheel) {  // the wheel went away under the spin
    spinning_ = false;
    dropAction_ = true;
    return;
  }
  const float dt = world().time().deltaTime();
  const float u = spinT_ / kSpinSeconds;
  // The fraction u goes on growing past 1, so after kSpinSeconds the wheel keeps creeping forward
  // until the angle test below accepts its position.
  wheel->transform().Rotate(dh::Vec3(0, 0, dt * curve.Evaluate(u) * u * kSpinScale));
  spinT_ += dt;
  if (spinT_ <= kSpinSeconds) return;
  float z = std::fmod(wheel->transform().localEulerAngles().z, 360.0f);
  // fmod keeps the sign of its input: -30 stays -30 and becomes 330 here.
  if (z < 0) z += 360.0f;
  // Around the circle: 350 degrees is within the window of sector 0 as much as 10 is.
  float off = std::fabs(z - target_);
  // Takes the shorter way round: an angle of 355 with a target of 10 gives 345 first, then 15.
  off = std::min(off, 360.0f - off);
  if (off <= kStopWindow) StopSpin();
}

void AdMore::StopSpin() {
  spinning_ = false;
  dropAction_ = true;  // the per-frame action ends with this frame's call
  // The delay leaves the stopped wheel in view for a moment before the claim dialog covers it.
  Invoke("ShowLotteryDialog", kClaimDialogDelay);
}

void AdMore::ClearSpinning() { spinning_ = false; }

void AdMore::ShowLotteryDialog() { SetShown(Below(抽奖, "领取"), true); }

void AdMore::ClaimLottery(bool twice) {
  if (sector_ < 0) return;  // no spin has chosen a prize, or it was claimed
  const int sector = sector_;
  // Cleared before paying, so one spin pays once whichever button is tapped, or if both are.
  sector_ = -1;
  if (sector < static_cast<int>(抽奖金币.size())) {
    const int coins = 抽奖金币[sector];
    AddCoins(twice ? SaturatingAdd(coins, coins) : coins);
  } else {
    Log::Error("AdMore: no coins for wheel sector " + std::to_string(sector) + " in 抽奖金币");
  }
  ShowCoin();
  SetShown(Below(抽奖, "领取"), false);
  SetShown(Below(抽奖, "领取成功"), true);
}

// ---- coins and stamina ----

void AdMore::SetUpStamina() {
  体力 = MyHelper::FindChild(&transform(), "体力");
  if (!体力) Log::Error("AdMore: the overlay has no stamina panel \"体力\"");
  dh::Transform* first =
      体力 && 体力->transform().childCount() > 0 ? 体力->transform().GetChild(0) : nullptr;

  GameObject* home = MyHelper::FindChild(&transform(), "主页");
  Wire(MyHelper::FindPath(home ? &home->transform() : nullptr, "体力/体力激励"),
       &AdMore::StaminaBonus, "主页/体力/体力激励");
  Wire(MyHelper::FindChild(first, "视频体力"), &AdMore::StaminaBonus, "体力/视频体力");

  // The flag is stored with the balances, so the default amount is granted once per preferences
  // store; a player who later runs down to 0 does not get it again on the next start.
  if (GetInt(kTiLiFirstKey) == 0) {
    SetInt(kTiLiFirstKey, 1);
    SetInt(kTiLiKey, defaultTiLi);
  }

  dh::Transform* homeButton = first;
  // Goes down two levels, taking the first child each time. If a level has no children the result
  // is null and Wire logs the missing button.
  for (int level = 0; level < 2 && homeButton; ++level)
    homeButton = homeButton->childCount() > 0 ? homeButton->GetChild(0) : nullptr;
  Wire(homeButton ? &homeButton->gameObject() : nullptr, &AdMore::GoHome, "体力 home button");
  Wire(MyHelper::FindChild(first, "金币体力"), &AdMore::BuyStamina, "体力/金币体力");
}

void AdMore::AddCoins(int amount) { SetInt(kCoinKey, SaturatingAdd(GetInt(kCoinKey), amount)); }

void AdMore::CoinBonus() {
  AddCoins(kCoinBonus);
  ShowCoin();
}

void AdMore::StaminaBonus() {
  // kRefillCap limits only the timed refill; this bonus and bought stamina may go above it.
  SetInt(kTiLiKey, SaturatingAdd(GetInt(kTiLiKey), kStaminaBonus));
  ShowTiLi();
}

void AdMore::BuyStamina() {
  const int coins = GetInt(kCoinKey);
  // Exactly the price is enough and leaves 0 coins. The refusal returns before any balance is
  // touched.
  if (coins < kStaminaPrice) {
    SetShown(MyHelper::FindChild(&transform(), "金币不足"), true);
    return;
  }
  SetInt(kCoinKey, coins - kStaminaPrice);
  ShowCoin();
  SetInt(kTiLiKey, SaturatingAdd(GetInt(kTiLiKey), 1));
  ShowTiLi();
  SetShown(Below(体力, "获得体力"), true);
}

void AdMore::RefillStamina() {
  const int64_t now = NowMillis();
  const int64_t before = BeforeTime();
  int64_t elapsed = 0;
  // Subtracting a negative stamp can overflow upward and becomes the largest elapsed time; the
  // opposite case becomes the smallest, which refills nothing.
  if (__builtin_sub_overflow(now, before, &elapsed)) elapsed = before < 0 ? INT64_MAX : INT64_MIN;
  int tiLi = 0;
  if (RefillRule(GetInt(kTiLiKey), elapsed, tiLi)) {
    SetInt(kTiLiKey, tiLi);
    // The stamp moves only when stamina was added. Shorter waits therefore add up over several
    // calls until they make a whole step.
    if (dh::PlayerPrefs* prefs = Prefs()) prefs->SetString(kBeforeTimeKey, std::to_string(now));
  }
  ShowTiLi();
}

void AdMore::GoHome() { world().scenes().LoadScene(kHomeScene); }

void AdMore::ShowCoin() {
  if (dh::Text* label = 金币Txt.get()) label->text = std::to_string(GetInt(kCoinKey));
}

void AdMore::ShowTiLi() {
  if (dh::Text* label = 体力Txt.get()) label->text = std::to_string(GetInt(kTiLiKey));
}

// ---- panels ----

void AdMore::ShowPanel(std::string_view path) {
  // The path starts at the overlay's own transform. A wrong one is logged, and SetShown then does
  // nothing.
  GameObject* go = MyHelper::FindPath(&transform(), path);
  if (!go) Log::Error("AdMore: no panel \"" + std::string(path) + "\" in the overlay to show");
  SetShown(go, true);
}

void AdMore::HidePanel(std::string_view path) {
  GameObject* go = MyHelper::FindPath(&transform(), path);
  if (!go) Log::Error("AdMore: no panel \"" + std::string(path) + "\" in the overlay to hide");
  SetShown(go, false);
}

GameObject* AdMore::Below(const dh::Ref<GameObject>& parent, std::string_view name) const {
  GameObject* p = parent.get();
  return MyHelper::FindChild(p ? &p->transform() : nullptr, name);
}

void AdMore::Wire(GameObject* go, void (AdMore::*op)(), std::string_view what) {
  if (!go) {
    Log::Error("AdMore: the overlay has no \"" + std::string(what) + "\"; its tap does nothing");
    return;
  }
  // The closure holds a Ref instead of a bare this, so a tap arriving after the overlay is gone
  // finds null and does nothing.
  dh::Ref<AdMore> self(this);
  MyHelper::AddTap(
      go,
      [self, op] {
        if (AdMore* m = self.get()) (m->*op)();
      },
      "AdMore");
}

// Like Wire, for handlers that take a flag: the double and single buttons share one handler, and
// twice is fixed in the closure when the button is wired.
void AdMore::WireClaim(GameObject* go, void (AdMore::*op)(bool), bool twice,
                       std::string_view what) {
  if (!go) {
    Log::Error("AdMore: the overlay has no \"" + std::string(what) + "\"; its tap does nothing");
    return;
  }
  dh::Ref<AdMore> self(this);
  MyHelper::AddTap(
      go,
      [self, op, twice] {
        if (AdMore* m = self.get()) (m->*op)(twice);
      },
      "AdMore");
}

// Accepting null lets callers pass a lookup result straight in; a missing optional part is simply
// not switched.
void AdMore::SetShown(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace duskhouse
