/*
 * Passes its ad operations to the ADSS bridge, fetched anew on each use, so no bridge pointer is
 * kept here; 首页 goes to the scene loader instead. A rewarded video takes two steps: Show_JL stores
 * a callback with the bridge, and PayCoinReward credits the coins when that callback runs.
 */
#include "services/ShowAD.h"

#include <climits>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "services/ADSS.h"
#include "storage/PlayerPrefs.h"

namespace duskhouse {

DH_REFLECT(ShowAD) {
  using namespace dh::lookup;
  t.Looks({Scene(ShowAD::kHomeScene)});
  t.Field("isEnableShow", &ShowAD::isEnableShow)
      .Op("ShowYS", &ShowAD::ShowYS)
      .Op("ShowCustomAd", &ShowAD::ShowCustomAd)
      .Op("Show_JL", &ShowAD::Show_JL)
      .Op("首页", &ShowAD::首页)
      .Op("CleanPackageData", &ShowAD::CleanPackageData)
      .Op("ShowTestJL", &ShowAD::ShowTestJL)
      .Op("StartGame", &ShowAD::StartGame);
}

void ShowAD::OnEnable() {
  if (isEnableShow) ShowCustomAd();
}

void ShowAD::ShowYS() { ADSS::Ins(world())->ShowCustomAd(); }
void ShowAD::ShowCustomAd() { ADSS::Ins(world())->ShowCustomAd(); }

void ShowAD::Show_JL() {
  ADSS* ads = ADSS::Ins(world());
  // The bridge lives on across scenes: the reward holds the world, never this button.
  dh::World* w = &world();
  // Set before ShowAD_JL, so the reward is already in place if the video is reported during that
  // call.
  ads->rewardCallback = [w] { PayCoinReward(*w); };
  ads->ShowAD_JL();
}

void ShowAD::首页() { world().scenes().LoadScene(kHomeScene); }
void ShowAD::CleanPackageData() { ADSS::Ins(world())->CleanPackageData(); }
void ShowAD::ShowTestJL() { ADSS::Ins(world())->ShowTestJL(); }
void ShowAD::StartGame() { ADSS::Ins(world())->StartGame(); }

void ShowAD::PayCoinReward(dh::World& world) {
  dh::PlayerPrefs* prefs = world.Get<dh::PlayerPrefs>();
  if (!prefs) {
    dh::Log::Error("ShowAD: no preferences store installed; the rewarded-video coins are lost");
    return;
  }
  // A missing key reads as 0, so a first reward stores 500. The cap compares with INT_MAX - 500
  // because testing cash + 500 could itself overflow.
  const int cash = prefs->GetInt(kCashKey, 0);
  // A balance already near the top stays at the top instead of wrapping to a debt.
  const int paid = cash > INT_MAX - kRewardCoins ? INT_MAX : cash + kRewardCoins;
  prefs->SetInt(kCashKey, paid);
}

}  // namespace duskhouse
