#include "player/PlayerComponents.h"

#include "player/BankaEnergy.h"
#include "player/CameraHide.h"
#include "player/CameraLadderDefaultPos.h"
#include "player/FirstPersonController.h"
#include "player/FixedTouchField.h"
#include "player/IcoBankaEnergy.h"
#include "player/IcoDown.h"
#include "player/IcoDropDown.h"
#include "player/IcoShoot.h"
#include "player/MeHuman.h"
#include "player/MoveScript.h"
#include "player/PartPistol.h"
#include "player/Pistol.h"
#include "player/ShowMe.h"
#include "player/XiongMove.h"
#include "player/warbench.h"
#include "world/Pickups.h"

namespace duskhouse {

void RegisterPlayerComponents() {
  RegisterPickupComponents();
  MeHuman::StaticType();
  IcoDropDown::StaticType();
  MoveScript::StaticType();
  FixedTouchField::StaticType();
  FirstPersonController::StaticType();
  IcoDown::StaticType();
  CameraHide::StaticType();
  ShowMe::StaticType();
  BankaEnergy::StaticType();
  IcoBankaEnergy::StaticType();
  CameraLadderDefaultPos::StaticType();
  PartPistol::StaticType();
  warbench::StaticType();
  Pistol::StaticType();
  IcoShoot::StaticType();
  XiongMove::StaticType();
}

}  // namespace duskhouse
