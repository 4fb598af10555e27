#include "enemies/EnemyComponents.h"

#include "enemies/DogGrandpa.h"
#include "enemies/DogMost.h"
#include "enemies/EnemyPattern.h"
#include "enemies/HumanMa.h"
#include "enemies/HumanPa.h"
#include "game/SceneLookups.h"
#include "menus/MenuUi.h"
#include "state/Noise.h"
#include "state/Notice.h"
#include "state/UiElements.h"

namespace duskhouse {

namespace {

// What the enemies look up by name (see game/SceneLookups.h). Every catch needs the player,
// the catch camera, the spawn point to put him back at and the HUD's catch counter.
void DeclareEnemyLookups() {
  const Lookup player = Obj(EnemyPattern::kPlayer);
  const Lookup spawn = Obj(EnemyPattern::kSpawnPoint);
  const Lookup counter = Obj(EnemyPattern::kDeathText);
  // Sight is a cast that has to hit the player's head; a bullet hit is told by its tag.
  const Lookup head = Tag(EnemyPattern::kPlayerHeadTag);
  const Lookup bullet = Optional(Tag(EnemyPattern::kBulletTag));
  SceneLookups::Declare<HumanMa>(
      {player, head, bullet, Obj("CameraGrandMA"), spawn, counter, Res("sound/kickSound"),
       Res("sound/deadman"), Res("soundHuman/SoundGrannyLaught2"), Scene("badend"),
       // Her patrol targets, by chapter; the first is where she heads at the start.
       InScene("game", Obj("table45")), InScene("game", Obj("ChairMainRoom")),
       InScene("game", Obj("pumpkin371")), InScene("game", Obj("kitchenFridge")),
       InScene("game", Obj("sideTable_4")), InScene("game2", Obj("campfireStones")),
       InScene("game2", Obj("treeStump1")), InScene("game2", Obj("Stairs758")),
       InScene("game2", Obj("treeStump2"))});
  SceneLookups::Declare<HumanPa>({player, head, bullet, Obj("CameraGrandPA"), Obj("PosGrandPA"),
                                  spawn, counter, Res("sound/kickSound"), Res("sound/deadman"),
                                  Res("soundHuman/SoundGrandpaLaught1"),
                                  Res("soundHuman/SoundGrannyLaught1"), Scene("badend")});
  // The dog: four patrol points, the dark-key door, his master, the meat (switched off while
  // in the player's hand); his catch sends the player back into chapter 2.
  SceneLookups::Declare<DogGrandpa>(
      {Obj("DogPos0"), Obj("DogPos1"), Obj("DogPos2"), Obj("DogPos3"), Obj("doorKeyDark"),
       Obj("GrandPA"), player, head, bullet, Obj("CameraDogPA"), ObjInactiveToo("gm_meat"), spawn,
       counter, Res("sound/soundDogAttack"), Res("sound/deadman"), Res(MenuUi::kLoadingResource),
       Res(Notice::kResource), Obj(UiElements::kCanvas), Scene("game2")});
  SceneLookups::Declare<DogMost>({});
}

}  // namespace

void RegisterEnemyComponents() {
  HumanMa::StaticType();
  HumanPa::StaticType();
  DogGrandpa::StaticType();
  DogMost::StaticType();
  DeclareEnemyLookups();
  // Who comes to a noise: only the granny. Another listener is one more line here.
  Noise::Listen(&HumanMa::HearNoise);
}

}  // namespace duskhouse
