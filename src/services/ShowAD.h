// An ad button placed in a scene. Its operations are bound to buttons; with `isEnableShow` set
// it also asks for the custom advertisement each time its object becomes enabled.
//
// Show_JL makes the coin reward the bridge's reward: from then on every rewarded video the
// host reports watched adds 500 to the preference "Total_Cash", whichever request it followed
// (the bridge keeps its reward until someone replaces it).
#pragma once

#include "core/Component.h"

namespace dh {
class World;
}  // namespace dh

namespace duskhouse {

class ShowAD : public dh::Component {
  DH_COMPONENT(ShowAD, dh::Component)
 public:
  static constexpr const char* kCashKey = "Total_Cash";
  static constexpr int kRewardCoins = 500;
  static constexpr const char* kHomeScene = "Home";

  bool isEnableShow = false;  // set in the scene

  void OnEnable() override;

  void ShowYS();        // the custom advertisement
  void ShowCustomAd();  // the same
  void Show_JL();       // a rewarded video that pays the coin reward
  void 首页();          // the advertising layer's home page
  void CleanPackageData();
  void ShowTestJL();
  void StartGame();

  // The coin reward: "Total_Cash" + 500, written back at once. Needs no ShowAD alive: the
  // bridge outlives the scene that set it.
  static void PayCoinReward(dh::World& world);
};

}  // namespace duskhouse
