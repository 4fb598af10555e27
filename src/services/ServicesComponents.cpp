#include "services/ServicesComponents.h"

#include "game/SceneLookups.h"
#include "services/ADSS.h"
#include "services/AdMore.h"
#include "services/AreaAdMgr.h"
#include "services/BaoXiangClick.h"
#include "services/EmailManager.h"
#include "services/HWZhuXiao.h"
#include "services/IcoPresent.h"
#include "services/MoreGameManager.h"
#include "services/PolicyManager.h"
#include "services/ShowAD.h"
#include "services/adcontroller.h"

namespace duskhouse {

namespace {

// What the service classes look up by name (see game/SceneLookups.h). "ADSS" and
// "AreaAdMgr" make their own object when none is there, so nothing asks a scene for them.
void DeclareServicesLookups() {
  SceneLookups::Declare<ShowAD>({Scene(ShowAD::kHomeScene)});
  // The overlay finds its panels below itself, by name.
  SceneLookups::Declare<AdMore>(
      {Child("签到"), Child("抽奖"), Child("主页"), Child("金币不足"), Scene(AdMore::kHomeScene)});
  for (auto declare : {&SceneLookups::Declare<ADSS>, &SceneLookups::Declare<adcontroller>,
                       &SceneLookups::Declare<BaoXiangClick>, &SceneLookups::Declare<EmailManager>,
                       &SceneLookups::Declare<HWZhuXiao>, &SceneLookups::Declare<MoreGameManager>,
                       &SceneLookups::Declare<PolicyManager>, &SceneLookups::Declare<AreaAdMgr>,
                       &SceneLookups::Declare<IcoPresent>})
    declare({});
}

}  // namespace

void RegisterServicesComponents() {
  ADSS::StaticType();  // also registered with the game state; registering twice is harmless
  ShowAD::StaticType();
  adcontroller::StaticType();
  BaoXiangClick::StaticType();
  EmailManager::StaticType();
  HWZhuXiao::StaticType();
  MoreGameManager::StaticType();
  PolicyManager::StaticType();
  AdMore::StaticType();
  DeclareServicesLookups();
}

}  // namespace duskhouse
