// The main menu (scene "main"): labels, the achievements and language panels, the background
// pictures, and the buttons that lead to the mode choice, the consent screen, the character
// viewer, the store page and out of the game.
//
// When the scene starts: without an object "PanelLanguage" the menu does nothing at all (a
// stripped-down menu scene keeps its labels and layout as authored). Otherwise it hides that
// panel, empties the held item, fills "TextStart", "TextSetting" and "TextVersion" ("ver. " and
// the build's version), hides the achievements panel, hides "Panel2" on the first menu visit of
// the process only, and slides the granny and grandpa pictures left by a quarter of the screen
// width and the dog down by half the screen height (screen pixels, truncating divisions).
#pragma once

#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Ref.h"

namespace duskhouse {

class StartUiMain : public dh::Component {
  DH_COMPONENT(StartUiMain, dh::Component)
 public:
  // Found by name when the scene starts.
  dh::Ref<dh::GameObject> Panel2;             // "Panel2"
  dh::Ref<dh::GameObject> PanelAchievements;  // "PanelAchievements"
  dh::Ref<dh::GameObject> imgMa;              // "ImageBG_granny"
  dh::Ref<dh::GameObject> imgPa;              // "ImageBG_grandpa"
  dh::Ref<dh::GameObject> GermanDog;          // "GermanDog"
  dh::Ref<dh::GameObject> PanelLanguage;      // "PanelLanguage"

  void Start() override;

  void loadscnes1();  // to the mode choice "pregame"
  void StartGame();   // puts up the loading panel (loads nothing by itself)
  void ShowPolicy();  // to the consent screen "Policy"
  void RateGame();    // the game's page on the web store, in the browser
  void ExitApp();
  void infoCharacters();  // to the character viewer "infocharacter"
  void ShowAchivments();
  void HideAchivements();
  void ShowLanguagePanel();

  // "<webStoreHost>/store/apps/details?id=com.Moonquill.Duskhouse"
  static std::string StorePageAddress(std::string_view webStoreHost);

 private:
  void A1();
};

}  // namespace duskhouse
