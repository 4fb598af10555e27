#include "state/StateComponents.h"

#include "game/SceneLookups.h"
#include "menus/ChangeLanguage.h"
#include "menus/VariblesGlobalText.h"
#include "services/ADSS.h"
#include "state/CanvasBlack.h"
#include "state/Destroy.h"
#include "state/FPS.h"
#include "state/GameLoad.h"
#include "state/GoalLine.h"
#include "state/IcoCamera.h"
#include "state/LightChange.h"
#include "state/NoRender.h"
#include "state/Pictures.h"
#include "state/RotateFlareHolder.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
#include "state/infoboxText.h"

namespace duskhouse {

namespace {

// What the game-state classes look up by name (see game/SceneLookups.h).
void DeclareStateLookups() {
  const Lookup canvas = Obj(UiElements::kCanvas);
  // The goal line is made once per chapter by the title that comes first.
  SceneLookups::Declare<GoalLine>({});
  SceneLookups::Declare<GoalCue>(
      {Res(GoalLine::kResource), Optional(Obj(GoalLine::kName)), canvas});
  SceneLookups::Declare<GoalText>({});
  // A chapter's start: the hand camera, the door code's caption, the five spawn sets (markers
  // by tag, the item by name), the game-mode icon; chapter 2 also the dog's meat, and the
  // dog's bark where the dog is.
  // clang-format off
  SceneLookups::Declare<GameLoad>({
      Obj("CameraFPS"), Obj("textcode"),
      Tag("GreenKey"), Obj("gm_KeyGreen"), Tag("RedKey"), Obj("gm_KeyRed"),
      Tag("SpawnScrewdriver"), Obj("gm_screwdriver"), Tag("Kusachki"), Obj("gm_kusachki"),
      Tag("SpawnWheel"), Obj("gm_wheel1"),
      Res("UI/icoGhost"), Res("UI/icoDevil"), Res("UI/IcoChick"), canvas,
      Optional(Obj("PanelBlock")),
      InScene("game2", Obj("gm_meat")), InScene("game2", Optional(Obj("DogGrandPa"))),
      InScene("game2", Res("sound/soundDogVoice"))});
  // clang-format on
  SceneLookups::Declare<ChangeLanguage>({Scene("main")});
  // The notice box finds its label inside itself.
  SceneLookups::Declare<infoboxText>({Child(infoboxText::kTextObject)});
  // The chapter title goes up under the letterbox it belongs to.
  SceneLookups::Declare<CanvasBlack>({Res("UI/Chapter1"), Obj("CanvasBlack")});
  for (auto declare : {&SceneLookups::Declare<VariblesGlobal>, &SceneLookups::Declare<IcoCamera>,
                       &SceneLookups::Declare<Destroy>, &SceneLookups::Declare<LightChange>,
                       &SceneLookups::Declare<NoRender>, &SceneLookups::Declare<RotateFlareHolder>,
                       &SceneLookups::Declare<FPS>, &SceneLookups::Declare<Pictures>})
    declare({});
}

}  // namespace

void RegisterStateComponents() {
  VariblesGlobal::StaticType();
  GoalLine::StaticType();
  GoalCue::StaticType();
  GoalText::StaticType();
  GameLoad::StaticType();
  infoboxText::StaticType();
  CanvasBlack::StaticType();
  IcoCamera::StaticType();
  Destroy::StaticType();
  LightChange::StaticType();
  NoRender::StaticType();
  RotateFlareHolder::StaticType();
  FPS::StaticType();
  VariblesGlobalText::StaticType();
  Pictures::StaticType();
  ChangeLanguage::StaticType();
  ADSS::StaticType();
  DeclareStateLookups();
}

}  // namespace duskhouse
