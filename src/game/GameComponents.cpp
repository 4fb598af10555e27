#include "game/GameComponents.h"

#include "engine/Engine.h"
#include "services/AreaAdMgr.h"
#include "services/IcoPresent.h"

namespace duskhouse {

void RegisterAllComponents() {
  dh::RegisterEngineComponents();
  AreaAdMgr::StaticType();
  IcoPresent::StaticType();
}

}  // namespace duskhouse
