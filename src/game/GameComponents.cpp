#include "game/GameComponents.h"

#include "engine/Engine.h"
#include "menus/MenusComponents.h"
#include "services/AreaAdMgr.h"
#include "services/IcoPresent.h"
#include "state/StateComponents.h"

namespace duskhouse {

void RegisterAllComponents() {
  dh::RegisterEngineComponents();
  RegisterStateComponents();
  RegisterMenusComponents();
  AreaAdMgr::StaticType();
  IcoPresent::StaticType();
}

}  // namespace duskhouse
