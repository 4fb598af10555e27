#include "game/GameComponents.h"

#include "engine/Engine.h"
#include "enemies/CinemaComponents.h"
#include "enemies/EnemyComponents.h"
#include "menus/MenusComponents.h"
#include "player/PlayerComponents.h"
#include "services/AreaAdMgr.h"
#include "services/IcoPresent.h"
#include "services/ServicesComponents.h"
#include "state/StateComponents.h"
#include "world/WorldComponents.h"

namespace duskhouse {

void RegisterAllComponents() {
  dh::RegisterEngineComponents();
  RegisterStateComponents();
  RegisterMenusComponents();
  RegisterServicesComponents();
  RegisterEnemyComponents();
  RegisterPlayerComponents();
  RegisterWorldComponents();
  RegisterCinemaComponents();
  AreaAdMgr::StaticType();
  IcoPresent::StaticType();
}

}  // namespace duskhouse
