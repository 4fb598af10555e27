#include "player/PlayerComponents.h"

#include "game/SceneLookups.h"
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
#include "state/Notice.h"
#include "state/UiElements.h"
#include "world/Pickups.h"

namespace duskhouse {

namespace {

// What the player's classes look up by name (see game/SceneLookups.h).
void DeclarePlayerLookups() {
  const Lookup canvas = Obj(UiElements::kCanvas);
  const Lookup notice = Res(Notice::kResource);
  // The hand: its anchors, every hand model and world object of the catalogue, the HUD
  // buttons it switches. The plank ("gm_wood") may already be switched off by its board; the
  // code label, the charge counter and the fitted car parts are there in some chapters only.
  // clang-format off
  std::vector<Lookup> hand = {
      Obj("FPSimpulse"), Obj("FPSController"), Obj("FPSHand2"), Obj("IcoShoot"),
      Obj("IcoDropDown"), Obj("IcoBullet"), Obj("CanvasBlood"), Obj("icoDownUp"),
      Res("Sound/SoundPut"), Optional(Obj("FPS_textcode")), Optional(Obj("IcoBulletText")),
      Optional(Obj("set_wood")), Optional(Obj("NormalCar1_FrontLeftWheel")),
      Optional(Obj("NormalCar1_FrontRightWheel"))};
  // clang-format on
  for (const MeHuman::Item& e : MeHuman::kCatalogue) {
    hand.push_back(Obj(e.handModel));
    hand.push_back(e.useUp == MeHuman::UseUp::SetWoodExists ? Optional(Obj(e.worldObject))
                                                            : Obj(e.worldObject));
  }
  SceneLookups::Declare<MeHuman>(hand);
  SceneLookups::Declare<IcoDropDown>({Res("Sound/SoundPut")});
  // A joystick or touch field set in the data is used as it is; the jump button is extra.
  SceneLookups::Declare<MoveScript>(
      {Obj("Fixed Joystick"), Obj("TouchField"), Optional(Obj("JoyButton"))});
  SceneLookups::Declare<FixedTouchField>({});
  // The view turns through the main camera (his own child, else the scene's).
  SceneLookups::Declare<FirstPersonController>({Tag("MainCamera")});
  SceneLookups::Declare<IcoDown>(
      {Obj("FPSController"), Obj("IcoUp"), Obj("IcoDown"), Optional(Obj("FPSimpulse"))});
  SceneLookups::Declare<CameraHide>({Res("UI/icoShowMe"), Res("Sound/SoundCabinet"), canvas});
  SceneLookups::Declare<ShowMe>({});
  SceneLookups::Declare<BankaEnergy>({Optional(Obj("TextBankaEnergy")),
                                      Optional(Obj("IcoBankaEnergy")), Res("UI/IcoBankaEnergy"),
                                      notice, canvas});
  SceneLookups::Declare<IcoBankaEnergy>(
      {Optional(Obj("TextBankaEnergy")), Res("Sound/SoundDrink")});
  // The climb camera, made by the ladder: where the top is and whom to put there.
  SceneLookups::Declare<CameraLadderDefaultPos>({Obj("tp_ladder"), Obj("FPSController")});
  SceneLookups::Declare<PartPistol>({});
  SceneLookups::Declare<warbench>({Obj("gm_Pistol"), Res("Sound/metalhit")});
  SceneLookups::Declare<Pistol>({});
  // The shot leaves from "BulletPos" when there, else where the bullet prefab stands.
  SceneLookups::Declare<IcoShoot>({Obj("FirstPersonCharacter"), Optional(Obj("BulletPos")),
                                   Optional(Obj("IcoBulletText")), Res("bullet"),
                                   Res("Sound/electricsound"), notice, canvas});
  SceneLookups::Declare<XiongMove>({Tag("Player")});
}

}  // namespace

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
  DeclarePlayerLookups();
}

}  // namespace duskhouse
