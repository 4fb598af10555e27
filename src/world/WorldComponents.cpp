#include "world/WorldComponents.h"

#include "game/SceneLookups.h"
#include "menus/MenuUi.h"
#include "state/Notice.h"
#include "state/UiElements.h"
#include "world/ActionBochka.h"
#include "world/ActionBox.h"
#include "world/ActionCar.h"
#include "world/ActionWood.h"
#include "world/BreakApart.h"
#include "world/CODE.h"
#include "world/CameraZones.h"
#include "world/ClickInteract.h"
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
#include "world/Pickups.h"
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

namespace {

// What the world's classes look up by name (see game/SceneLookups.h). A notice goes up as
// "UI/infobox" under "Canvas"; the loading panel as "UI/PanelLoad" under "Canvas".
void DeclareWorldLookups() {
  const Lookup canvas = Obj(UiElements::kCanvas);
  // What a volume waits for: the player's body walking in.
  const Lookup playerTag = Tag("Player");
  const Lookup notice = Res(Notice::kResource);
  const Lookup loading = Res(MenuUi::kLoadingResource);
  // Every tappable object measures its distance to the player and may raise a notice.
  SceneLookups::Declare<ClickInteract>({Obj(ClickInteract::kPlayerName), notice, canvas});
  // Doors also swing open for an enemy ("Bot") walking into them, where there is one.
  SceneLookups::Declare<Door>({Res("Sound/doorClose"), Res("Sound/SoundDoor2"),
                               Res("Sound/doorOpen"), Optional(Tag("Bot"))});
  SceneLookups::Declare<DoorGame2>({Res("Sound/doorClose"), Res("Sound/SoundDoor2"),
                                    Res("Sound/doorOpen"), Optional(Tag("Bot"))});
  SceneLookups::Declare<DoorCode>({Res("Sound/SoundDoor2")});
  SceneLookups::Declare<DoorV2>({Optional(Tag("Bot"))});
  SceneLookups::Declare<DoorReshetka>({Res("Sound/OpenMetal")});
  SceneLookups::Declare<DoorSafe>({Res("Sound/safeclick")});
  SceneLookups::Declare<ActionCar>({Obj("NormalCar1_FrontLeftWheel"),
                                    Obj("NormalCar1_FrontRightWheel"), Res("Sound/SoundComplete"),
                                    loading, Scene("final")});
  SceneLookups::Declare<canoe>({Res("Sound/SoundComplete"), loading, Scene("final2")});
  SceneLookups::Declare<Game2FinishMost>({Obj(ClickInteract::kPlayerName), playerTag,
                                          Res("Sound/SoundComplete"), loading, canvas,
                                          Scene("final2")});
  // The car's engine fades, the victory panels and their labels; the caption image may go.
  SceneLookups::Declare<trigger>({Obj("BMWX54"), Obj("FinishText"), Obj("TextRate"),
                                  Obj("TextMain"), Obj("Panel"), Obj("Panel2"),
                                  Optional(Obj("ImageText")), playerTag});
  // The finish sounds may start late; they are looked for every frame until found.
  SceneLookups::Declare<Game2FinishPromo>({Obj("TextRate"), Obj("TextMain"), Obj("FinishText"),
                                           Optional(Obj("Finish1")), Optional(Obj("Finish2")),
                                           loading, canvas, Scene("main")});
  for (auto declare : {&SceneLookups::Declare<HelpCar>, &SceneLookups::Declare<HelpDiraPol>,
                       &SceneLookups::Declare<HelpSafeZona>, &SceneLookups::Declare<HelpShkaff>})
    declare({playerTag, notice, canvas});
  // The camera icon is made once and then found.
  SceneLookups::Declare<Zone1>(
      {playerTag, Optional(Obj("IcoCamera")), Res("UI/IcoCamera"), canvas});
  SceneLookups::Declare<Zone2>(
      {playerTag, Optional(Obj("IcoCamera")), Res("UI/IcoCamera"), canvas});
  SceneLookups::Declare<game2PaTrigger2>({playerTag});
  // The grandpa's way marker waits for him ("Bot") to pass.
  SceneLookups::Declare<game2PaTrigger>({Tag("Bot")});
  SceneLookups::Declare<game2MostDeathTtrigger>(
      {Obj(ClickInteract::kPlayerName), Obj("SpawnPoint"), playerTag});
  SceneLookups::Declare<PanelSafeZone>({Obj("TextRateSafe"), Obj("TextCloseBtn"),
                                        Obj("TextRateSafe2"), Obj("TextRateZone68"),
                                        Optional(Obj("PanelSafeZone"))});
  SceneLookups::Declare<RadioAchiv>({});
  SceneLookups::Declare<CODE>(
      {Obj("CodeColorRed"), Obj("CodeColorGreen"), Res("Sound/openCode"), Res("Sound/soundBeep")});
  // Only chapter 2's cable has a lamp to light.
  SceneLookups::Declare<RedCabel>({InScene("game2", Obj("CodeDoorGreen")),
                                   InScene("game2", Res("sound/SoundElectricalReset"))});
  // The screws hold a lid ("Krishka") and two panels ("Dver", "Dver2"); freeing one that is
  // already gone is nothing.
  SceneLookups::Declare<screwObject>({Obj("Krishka")});
  SceneLookups::Declare<screwObject2>({Obj("Krishka")});
  SceneLookups::Declare<screwObject3>({Obj("Dver"), Res("sound/SoundDoorCrash")});
  SceneLookups::Declare<screwObject4>({Obj("Dver2"), Res("sound/SoundDoorCrash")});
  SceneLookups::Declare<WallBreak>({Res("Sound/wallBreak"), Res("WallEmu")});
  SceneLookups::Declare<ActionBox>({Res("BoxEmu"), Res("Sound/breakwood")});
  SceneLookups::Declare<ActionBochka>({Res("BochkaEmu"), Res("Sound/breakwood")});
  SceneLookups::Declare<ActionWood>({Obj("set_wood")});
  SceneLookups::Declare<ladder>({Res("CameraLaddern")});
  SceneLookups::Declare<ladderBroken>({Obj("ladderLong811u82"), Res("Sound/SoundComplete")});
  SceneLookups::Declare<Ventilyaciya>({playerTag});
  SceneLookups::Declare<BreakApart>({});
  // Pickups (registered with the player's classes, declared here beside their family).
  SceneLookups::Declare<Battery>({Optional(Obj("IcoBulletText"))});
  SceneLookups::Declare<meatbig>({Res("Sound/SoundPut"), Optional(Obj("gm_meat"))});
  // The sawn board's plank: found (active) at the start and switched off until it is sawn.
  SceneLookups::Declare<Wood>({Obj("gm_wood")});
}

}  // namespace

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
  DeclareWorldLookups();
}

}  // namespace duskhouse
