#include "menus/StartUiMain.h"

#include <string>

#include "core/Application.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/Settings.h"
#include "core/World.h"
#include "menus/MenuUi.h"
#include "menus/VariblesGlobalText.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
#include "ui/Canvas.h"

namespace duskhouse {

using dh::Canvas;
using dh::GameObject;
using dh::Log;
using dh::Vec3;

DH_REFLECT(StartUiMain) {
  using namespace dh::lookup;
  // Without the language panel the main menu is left as authored, so the rest is looked up
  // only in a menu that has one.
  t.Looks({
      Optional(Obj("PanelLanguage")), Obj("TextStart"), Obj("TextSetting"), Obj("TextVersion"),
      Obj("PanelAchievements"), Obj("Panel2"), Obj("ImageBG_granny"), Obj("ImageBG_grandpa"),
      Obj("GermanDog"), Res(MenuUi::kLoadingResource), Obj(UiElements::kCanvas),
      Scene("pregame"), Scene("Policy"), Scene("infocharacter")});
  t.Op("loadscnes1", &StartUiMain::loadscnes1)
      .Op("StartGame", &StartUiMain::StartGame)
      .Op("ShowPolicy", &StartUiMain::ShowPolicy)
      .Op("RateGame", &StartUiMain::RateGame)
      .Op("ExitApp", &StartUiMain::ExitApp)
      .Op("infoCharacters", &StartUiMain::infoCharacters)
      .Op("ShowAchivments", &StartUiMain::ShowAchivments)
      .Op("HideAchivements", &StartUiMain::HideAchivements)
      .Op("ShowLanguagePanel", &StartUiMain::ShowLanguagePanel);
}

namespace {

constexpr const char* kWho = "StartUiMain";

GameObject* FindExpected(dh::World& world, const char* name) {
  GameObject* go = world.Find(name);
  if (!go) Log::Error(std::string(kWho) + ": the main menu has no object '" + name + "'");
  return go;
}

// Moves a menu object by a distance in screen pixels. Under a canvas, world units are canvas
// units, so the pixels are converted to keep the on-screen distance at any resolution.
void MoveByPixels(GameObject* go, float dxPx, float dyPx) {
  if (!go) return;
  float dx = dxPx, dy = dyPx;
  if (const Canvas* canvas = Canvas::RootCanvasOf(*go)) {
    dx = canvas->PixelsToUnits(dxPx);
    dy = canvas->PixelsToUnits(dyPx);
  }
  go->transform().SetPosition(go->transform().position() + Vec3{dx, dy, 0});
}

}  // namespace

void StartUiMain::Start() { A1(); }

void StartUiMain::A1() {
  dh::World& w = world();
  PanelLanguage = w.Find("PanelLanguage");
  if (!PanelLanguage) return;  // a menu without the language panel keeps everything as authored
  PanelLanguage->SetActive(false);

  // No item is in hand when the next game starts.
  VariblesGlobal::SelectObject = "";
  VariblesGlobal::SelectObjectOld = "";

  MenuUi::SetLabel(w, "TextStart", VariblesGlobalText::Text25, kWho);
  MenuUi::SetLabel(w, "TextSetting", VariblesGlobalText::Text26, kWho);
  MenuUi::SetLabel(w, "TextVersion", std::string("ver. ") + dh::Application::version(), kWho);

  PanelAchievements = FindExpected(w, "PanelAchievements");
  if (PanelAchievements) PanelAchievements->SetActive(false);

  // Hidden on the first visit of the process only; later visits show it as the scene has it.
  Panel2 = FindExpected(w, "Panel2");
  if (VariblesGlobal::MainMenuLoadCols == 0 && Panel2) Panel2->SetActive(false);
  VariblesGlobal::MainMenuLoadCols = 1;

  imgMa = FindExpected(w, "ImageBG_granny");
  imgPa = FindExpected(w, "ImageBG_grandpa");
  GermanDog = FindExpected(w, "GermanDog");
  const int quarterWidth = w.app().screenWidth() / 4;
  const int halfHeight = w.app().screenHeight() / 2;
  MoveByPixels(imgMa.get(), static_cast<float>(-quarterWidth), 0);
  MoveByPixels(imgPa.get(), static_cast<float>(-quarterWidth), 0);
  MoveByPixels(GermanDog.get(), 0, static_cast<float>(-halfHeight));
}

void StartUiMain::loadscnes1() { world().scenes().LoadScene("pregame"); }

void StartUiMain::StartGame() { MenuUi::ShowLoadingPanel(world()); }

void StartUiMain::ShowPolicy() { world().scenes().LoadScene("Policy"); }

std::string StartUiMain::StorePageAddress(std::string_view webStoreHost) {
  std::string url(webStoreHost);
  while (!url.empty() && url.back() == '/') url.pop_back();  // "host/" + "/store" is a wrong page
  url += "/store/apps/details?id=";
  url += dh::Application::kIdentifier;
  return url;
}

void StartUiMain::RateGame() {
  const dh::Settings* settings = world().Get<dh::Settings>();
  const std::string host = settings ? settings->webStoreHost : dh::Settings().webStoreHost;
  world().app().OpenURL(StorePageAddress(host));
}

void StartUiMain::ExitApp() { world().app().Quit(); }

void StartUiMain::infoCharacters() { world().scenes().LoadScene("infocharacter"); }

void StartUiMain::ShowAchivments() {
  if (PanelAchievements) PanelAchievements->SetActive(true);
}

void StartUiMain::HideAchivements() {
  if (PanelAchievements) PanelAchievements->SetActive(false);
}

void StartUiMain::ShowLanguagePanel() {
  if (PanelLanguage) PanelLanguage->SetActive(true);
}

}  // namespace duskhouse
