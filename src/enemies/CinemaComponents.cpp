#include "enemies/CinemaComponents.h"

#include "enemies/BadEndActors.h"
#include "enemies/CameraFilm.h"
#include "enemies/CameraFinish.h"
#include "enemies/ChInfoMain.h"
#include "enemies/ChInfoModels.h"
#include "enemies/CinemaShot.h"
#include "enemies/Game2Canoe.h"
#include "enemies/PromoGame2.h"
#include "enemies/PromoStart.h"
#include "enemies/bmwx5.h"
#include "enemies/chapter1grandpa1.h"
#include "enemies/chapter1granny1.h"
#include "enemies/game2FinishTaxi.h"
#include "enemies/game2WalkFinish.h"
#include "game/SceneLookups.h"
#include "state/UiElements.h"

namespace duskhouse {

namespace {

// What the cinematics look up by name (see game/SceneLookups.h).
void DeclareCinemaLookups() {
  const Lookup canvas = Obj(UiElements::kCanvas);
  const Lookup deathPanel = Res(CinemaShot::kDeathPanelResource);
  // The bad endings' cameras: each looks at its own target, then opens the death panel.
  SceneLookups::Declare<chapter1granny1>({Obj(chapter1granny1::kLookTarget), Res("sound/kickSound"),
                                          Res("soundHuman/SoundGrannyLaught2"),
                                          Res("sound/deadman"), deathPanel, canvas});
  SceneLookups::Declare<chapter1grandpa1>(
      {Obj(chapter1grandpa1::kLookTarget), Res("soundHuman/SoundGrannyLaught1"),
       Res("sound/SoundDropMe"), Res("soundHuman/SoundSvist"), Res("soundHuman/SoundDogs"),
       Res("sound/deadman"), deathPanel, canvas});
  SceneLookups::Declare<chapter1granny1granny>({});
  SceneLookups::Declare<chapter1grandpa1grandpa>({});
  // The dogs run to their master at the whistle.
  SceneLookups::Declare<BadEndDog>(
      {Obj("GrandPa1"), Res("sound/soundDogAttack"), Res("soundHuman/SoundDeathMe")});
  // Chapter 1's opening: the walk to the bench under the letterbox.
  SceneLookups::Declare<PromoStart>({Obj(PromoStart::kBench), Res("UI/CanvasBlack"), canvas});
  // Chapter 2's flying shot; the blocking panel goes with the title when there.
  SceneLookups::Declare<PromoGame2>({Obj("FPSController"), Obj("PromoSphere"), Res("UI/Chapter2"),
                                     canvas, Optional(Obj("PanelBlock"))});
  SceneLookups::Declare<CameraFilm>({Obj("PromoSphere")});
  SceneLookups::Declare<CameraFinish>({Res("Sound/SoundBoxCrash"), Res("Sound/SoundBoxCrash2")});
  SceneLookups::Declare<Game2Canoe>(
      {Obj("SphereCanoe"), Obj("CameraCanoe"), Obj("CameraLookCanoe")});
  SceneLookups::Declare<game2WalkFinish>(
      {Obj("SphereWalk"), Obj("CameraLookWalk"), Obj("CameraWalk"), Obj("CopCar")});
  SceneLookups::Declare<game2FinishTaxi>({});
  SceneLookups::Declare<bmwx5>({});
  // The character viewer's models are hidden until chosen.
  SceneLookups::Declare<ChInfoMain>({ObjInactiveToo("GrandMA"), ObjInactiveToo("GrandPA"),
                                     ObjInactiveToo("DogGrandPa"), Scene("main")});
  // Each model's catch camera is its own child or, hidden, elsewhere in the scene.
  SceneLookups::Declare<ChInfoMa>({ObjInactiveToo("CameraGrandMA")});
  SceneLookups::Declare<ChInfoPa>({ObjInactiveToo("CameraGrandPA")});
  SceneLookups::Declare<ChInfoDog>({ObjInactiveToo("CameraDogPA")});
}

}  // namespace

void RegisterCinemaComponents() {
  chapter1granny1::StaticType();
  chapter1granny1granny::StaticType();
  chapter1grandpa1::StaticType();
  chapter1grandpa1grandpa::StaticType();
  chapter1dog1::StaticType();
  chapter1dog2::StaticType();
  chapter1dog3::StaticType();
  PromoStart::StaticType();
  PromoGame2::StaticType();
  CameraFilm::StaticType();
  CameraFinish::StaticType();
  Game2Canoe::StaticType();
  game2WalkFinish::StaticType();
  game2FinishTaxi::StaticType();
  bmwx5::StaticType();
  ChInfoMain::StaticType();
  ChInfoMa::StaticType();
  ChInfoPa::StaticType();
  ChInfoDog::StaticType();
  DeclareCinemaLookups();
}

}  // namespace duskhouse
