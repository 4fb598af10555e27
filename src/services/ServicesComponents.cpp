#include "services/ServicesComponents.h"

#include "services/ADSS.h"
#include "services/AdMore.h"
#include "services/BaoXiangClick.h"
#include "services/EmailManager.h"
#include "services/HWZhuXiao.h"
#include "services/MoreGameManager.h"
#include "services/PolicyManager.h"
#include "services/ShowAD.h"
#include "services/adcontroller.h"

namespace duskhouse {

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
}

}  // namespace duskhouse
