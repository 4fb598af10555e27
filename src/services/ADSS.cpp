#include "services/ADSS.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "host/HostBridge.h"

namespace duskhouse {

using dh::GameObject;
using dh::HostBridge;
using dh::World;

DH_REFLECT(ADSS) {
  t.Op("ShowCustomAd", &ADSS::ShowCustomAd)
      .Op("ShowAD_JL", &ADSS::ShowAD_JL)
      .Op("ShowRewardVideoAd", &ADSS::ShowRewardVideoAd)
      .Op("ShowAD_Panel", &ADSS::ShowAD_Panel)
      .Op("ShowTestJL", &ADSS::ShowTestJL)
      .Op("StartGame", &ADSS::StartGame)
      .Op("GameExit", &ADSS::GameExit)
      .Op("CleanPackageData", &ADSS::CleanPackageData)
      .Op("RVCallBack", &ADSS::RVCallBack);
}

ADSS* ADSS::Ins(World& world) {
  // By name first (the object the host calls back, found through the name index); a scene
  // may also carry the bridge on an object of another name.
  if (GameObject* go = world.Find(kObjectName))
    if (ADSS* ads = go->GetComponent<ADSS>()) return ads;
  if (ADSS* ads = world.FindObjectOfType<ADSS>()) return ads;
  GameObject* go = world.CreateGameObject(kObjectName);
  world.DontDestroyOnLoad(go);
  return go->AddComponent<ADSS>();
}

void ADSS::ShowCustomAd() { ShowAD("ShowAD_YS"); }
void ADSS::ShowAD_JL() { ShowAD("ShowAD_JL"); }
void ADSS::ShowRewardVideoAd() { ShowAD("ShowAD_JL"); }
void ADSS::ShowAD_Panel() { ShowAD("ShowAD_Panel"); }
void ADSS::ShowTestJL() { ShowAD("ShowTestJL"); }
void ADSS::StartGame() { ShowAD("StartGame"); }
void ADSS::GameExit() { ShowAD("GameExit"); }
void ADSS::CleanPackageData() { ShowAD("CleanPackageData"); }

void ADSS::RVCallBack() {
  if (rewardCallback) rewardCallback();
}

void ADSS::ShowAD(const char* method) {
  HostBridge* host = world().Get<HostBridge>();
  if (!host) return;  // no host installed: the request is as good as made
  try {
    host->Call(method);  // whether the host took it does not matter to the game
  } catch (...) {
    // A host that throws is a host that failed; the game goes on as if the request were made.
  }
}

}  // namespace duskhouse
