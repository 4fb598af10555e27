#include "menus/MenusComponents.h"

#include "menus/FinishUi.h"
#include "menus/IcoSetup.h"
#include "menus/PanelAchievements.h"
#include "menus/PanelDeath.h"
#include "menus/PanelLoad2.h"
#include "menus/PanelSetup.h"
#include "menus/SaveLoadG.h"
#include "menus/Splansh2024.h"
#include "menus/StartUiMain.h"
#include "menus/UI_policy.h"
#include "menus/homeSrc.h"
#include "menus/pregame.h"
#include "menus/selectchapter.h"
#include "services/VivoStart.h"

namespace duskhouse {

void RegisterMenusComponents() {
  StartUiMain::StaticType();
  pregame::StaticType();
  selectchapter::StaticType();
  Splansh2024::StaticType();
  UI_policy::StaticType();
  homeSrc::StaticType();
  PanelLoad2::StaticType();
  IcoSetup::StaticType();
  PanelSetup::StaticType();
  PanelDeath::StaticType();
  FinishUi::StaticType();
  SaveLoadG::StaticType();
  PanelAchievements::StaticType();
  VivoStart::StaticType();
}

}  // namespace duskhouse
