/*
 * Fills the type registry group by group and, separately, clears the statics that would outlive a
 * run. Both are plain lists kept by hand, one call per group or class.
 */
#include "game/GameComponents.h"

#include "engine/Engine.h"
#include "enemies/CinemaComponents.h"
#include "enemies/DogGrandpa.h"
#include "enemies/EnemyComponents.h"
#include "enemies/HumanMa.h"
#include "enemies/HumanPa.h"
#include "menus/MenusComponents.h"
#include "menus/SaveLoadG.h"
#include "menus/Splansh2024.h"
#include "player/PlayerComponents.h"
#include "services/AdMore.h"
#include "services/AreaAdMgr.h"
#include "services/IcoPresent.h"
#include "services/ServicesComponents.h"
#include "state/StateComponents.h"
#include "state/VariblesGlobal.h"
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
  // Called for the registration alone; the returned type is not used.
  AreaAdMgr::StaticType();
  IcoPresent::StaticType();
}

// A new static that changes during play needs a line here, or the next run in the process starts
// with the last one's value.
void ResetProcessState() {
  VariblesGlobal::ResetToStartValues();
  HumanMa::ResetStatics();
  HumanPa::ResetStatics();
  DogGrandpa::ResetStatics();
  Splansh2024::ResetForTests();
  SaveLoadG::ResetForTests();
  AdMore::ResetForTests();
}

}  // namespace duskhouse
