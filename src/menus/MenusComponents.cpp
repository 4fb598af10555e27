#include "menus/MenusComponents.h"

#include "game/SceneLookups.h"
#include "menus/FinishUi.h"
#include "menus/IcoSetup.h"
#include "menus/MenuUi.h"
#include "menus/PanelAchievements.h"
#include "menus/PanelDeath.h"
#include "menus/PanelLoad2.h"
#include "menus/PanelSetup.h"
#include "menus/PausedOverlay.h"
#include "menus/SaveLoadG.h"
#include "menus/Splansh2024.h"
#include "menus/StartUiMain.h"
#include "menus/UI_policy.h"
#include "menus/homeSrc.h"
#include "menus/pregame.h"
#include "menus/selectchapter.h"
#include "services/VivoStart.h"
#include "state/UiElements.h"

namespace duskhouse {

namespace {

// What the menus look up by name (see game/SceneLookups.h). Panels made from a resource
// find their parts below themselves (Child); screens find their labels by name.
void DeclareMenusLookups() {
  const Lookup canvas = Obj(UiElements::kCanvas);
  const Lookup loading = Res(MenuUi::kLoadingResource);
  // Without the language panel the main menu is left as authored, so the rest is looked up
  // only in a menu that has one.
  SceneLookups::Declare<StartUiMain>(
      {Optional(Obj("PanelLanguage")), Obj("TextStart"), Obj("TextSetting"), Obj("TextVersion"),
       Obj("PanelAchievements"), Obj("Panel2"), Obj("ImageBG_granny"), Obj("ImageBG_grandpa"),
       Obj("GermanDog"), loading, canvas, Scene("pregame"), Scene("Policy"),
       Scene("infocharacter")});
  SceneLookups::Declare<pregame>({Obj("TextGhost"), Obj("TextEasy"), Obj("TextClassic"),
                                  Obj("TextHard"), Obj("TextStart"), Obj("TextDesc"),
                                  Obj("TextTitle"), Obj("Ghost"), Obj("Easy"), Obj("Classic"),
                                  Obj("Hard"), loading, canvas, Scene("chapters")});
  SceneLookups::Declare<selectchapter>({Field(Scene("NameChapter")), Scene("game"), Scene("game2"),
                                        Scene("game3"), loading, canvas});
  // The splash shows its own hidden child.
  SceneLookups::Declare<Splansh2024>({Child("policy")});
  SceneLookups::Declare<UI_policy>({Scene("main")});
  SceneLookups::Declare<homeSrc>({Scene("game"), Scene("game2"), Scene("game3")});
  SceneLookups::Declare<PanelLoad2>({Scene("game")});
  // The settings panel is made once per tap and found while it is up.
  SceneLookups::Declare<IcoSetup>(
      {Res(IcoSetup::kResource), Optional(Obj(IcoSetup::kPanelName)), canvas});
  SceneLookups::Declare<PanelSetup>({Child("TextSensitivity"), Child("TextTitleSens"),
                                     Child("MainMenuText"), Optional(Obj("PanelSetup")), loading,
                                     canvas, Scene("main")});
  SceneLookups::Declare<PausedOverlay>({Child("TextPaused"), Child("TextResume")});
  SceneLookups::Declare<PauseButton>({Obj("PanelSetup"), Res(PausedOverlay::kResource),
                                      Optional(Obj(PausedOverlay::kName)), canvas});
  SceneLookups::Declare<PanelDeath>({Child("TextMainMenu"), Child("MainMenu"), Scene("main")});
  SceneLookups::Declare<FinishUi>({loading, canvas, Scene("main")});
  SceneLookups::Declare<SaveLoadG>({});
  // A mark for an achievement not yet won is removed when there.
  SceneLookups::Declare<PanelAchievements>(
      {Child("TextAchive1"), Child("TextAchive2"), Child("TextAchive3"), Child("TextAchive4"),
       Optional(Child("Acheck1")), Optional(Child("Acheck2")), Optional(Child("Acheck3")),
       Optional(Child("Acheck4"))});
  SceneLookups::Declare<VivoStart>({Scene("Policy")});
}

}  // namespace

void RegisterMenusComponents() {
  StartUiMain::StaticType();
  pregame::StaticType();
  selectchapter::StaticType();
  Splansh2024::StaticType();
  UI_policy::StaticType();
  homeSrc::StaticType();
  PanelLoad2::StaticType();
  IcoSetup::StaticType();
  PanelSetup::StaticType();
  PanelDeath::StaticType();
  PausedOverlay::StaticType();
  PauseButton::StaticType();
  FinishUi::StaticType();
  SaveLoadG::StaticType();
  PanelAchievements::StaticType();
  VivoStart::StaticType();
  DeclareMenusLookups();
}

}  // namespace duskhouse
