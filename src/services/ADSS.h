// The one bridge through which the game asks the host application for an advertisement or a
// store action, and through which the host reports a rewarded video watched to the end.
//
// Use:
//   ADSS::Ins(world)->ShowAD_Panel();
//   ADSS* ads = ADSS::Ins(world);
//   ads->rewardCallback = [&prefs] { ... pay the reward ... };
//   ads->ShowAD_JL();
//
// Every request is fire-and-forget: the host method of that name is called with no arguments,
// and any failure (no host at all, a method the host lacks, an error on its side) is swallowed
// without a message; the game never waits for an ad. The host calls back by object name
// "ADSS" and operation "RVCallBack", delivered between frames.
//
// The bridge object survives scene loads, and so does rewardCallback: a callback set from a
// scene must not capture that scene's objects by raw pointer (use Ref), or must be replaced
// before the scene goes.
#pragma once

#include <functional>

#include "core/Component.h"

namespace dh {
class World;
}  // namespace dh

namespace duskhouse {

class ADSS : public dh::Component {
  DH_COMPONENT(ADSS, Component)
 public:
  static constexpr const char* kObjectName = "ADSS";

  // The bridge: the ADSS the scene already holds, else a new object "ADSS" carrying one and
  // marked to survive scene loads.
  static ADSS* Ins(dh::World& world);

  // Run when the host reports a rewarded video watched. Kept until a caller replaces it, so
  // every later report pays the same reward again, whichever request it follows.
  std::function<void()> rewardCallback;

  void ShowCustomAd();       // host "ShowAD_YS": the custom advertisement
  void ShowAD_JL();          // host "ShowAD_JL": a rewarded video
  void ShowRewardVideoAd();  // the same as ShowAD_JL
  void ShowAD_Panel();       // host "ShowAD_Panel": the panel advertisement
  void ShowTestJL();         // host "ShowTestJL": the test rewarded video
  void StartGame();          // host "StartGame": play starts
  void GameExit();           // host "GameExit": the host's exit flow
  void CleanPackageData();   // host "CleanPackageData": clear the app's data

  // The host's entry point after a rewarded video: runs rewardCallback if one is set.
  void RVCallBack();

 private:
  void ShowAD(const char* method);
};

}  // namespace duskhouse
