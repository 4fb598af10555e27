#include "world/WorldComponents.h"

#include "world/ActionBochka.h"
#include "world/ActionBox.h"
#include "world/ActionCar.h"
#include "world/ActionWood.h"
#include "world/BreakApart.h"
#include "world/CODE.h"
#include "world/CameraZones.h"
#include "world/Door.h"
#include "world/DoorCode.h"
#include "world/DoorGame2.h"
#include "world/DoorReshetka.h"
#include "world/DoorSafe.h"
#include "world/DoorV2.h"
#include "world/Game2FinishMost.h"
#include "world/Game2FinishPromo.h"
#include "world/HintVolumes.h"
#include "world/PanelSafeZone.h"
#include "world/RadioAchiv.h"
#include "world/RedCabel.h"
#include "world/Ventilyaciya.h"
#include "world/WallBreak.h"
#include "world/canoe.h"
#include "world/game2MostDeathTtrigger.h"
#include "world/game2PaTrigger.h"
#include "world/ladder.h"
#include "world/ladderBroken.h"
#include "world/screwObject.h"
#include "world/trigger.h"

namespace duskhouse {

void RegisterWorldComponents() {
  // Doors, the grate and the safe
  Door::StaticType();
  DoorGame2::StaticType();
  DoorCode::StaticType();
  DoorV2::StaticType();
  DoorReshetka::StaticType();
  DoorSafe::StaticType();
  // Escape vehicles and endings
  ActionCar::StaticType();
  canoe::StaticType();
  Game2FinishMost::StaticType();
  trigger::StaticType();
  Game2FinishPromo::StaticType();
  // Hints and zones
  HelpCar::StaticType();
  HelpDiraPol::StaticType();
  HelpSafeZona::StaticType();
  HelpShkaff::StaticType();
  Zone1::StaticType();
  Zone2::StaticType();
  game2PaTrigger2::StaticType();
  game2PaTrigger::StaticType();
  game2MostDeathTtrigger::StaticType();
  PanelSafeZone::StaticType();
  RadioAchiv::StaticType();
  // Puzzles
  CODE::StaticType();
  RedCabel::StaticType();
  screwObject::StaticType();
  screwObject2::StaticType();
  screwObject3::StaticType();
  screwObject4::StaticType();
  WallBreak::StaticType();
  ActionBox::StaticType();
  ActionBochka::StaticType();
  ActionWood::StaticType();
  ladder::StaticType();
  ladderBroken::StaticType();
  Ventilyaciya::StaticType();
  BreakApart::StaticType();
}

}  // namespace duskhouse
