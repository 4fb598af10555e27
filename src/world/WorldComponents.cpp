#include "world/WorldComponents.h"

#include "world/BreakApart.h"
#include "world/CameraZones.h"
#include "world/Game2FinishMost.h"
#include "world/Game2FinishPromo.h"
#include "world/HintVolumes.h"
#include "world/PanelSafeZone.h"
#include "world/Ventilyaciya.h"
#include "world/game2MostDeathTtrigger.h"
#include "world/game2PaTrigger.h"
#include "world/trigger.h"

namespace duskhouse {

void RegisterWorldComponents() {
  // Endings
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
  // Puzzles
  Ventilyaciya::StaticType();
  BreakApart::StaticType();
}

}  // namespace duskhouse
