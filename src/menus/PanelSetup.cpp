/*
 * The step buttons change the shared VariblesGlobal::Sensitivity, not a copy held by the panel,
 * through static functions that end in one rounding. A press sets the new value, then refreshes
 * the label, then saves. Start has to run first, since it finds the labels written to and records
 * the scene name that ButtonMainMenu compares.
 */
#include "menus/PanelSetup.h"

#include <charconv>
#include <cmath>

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/MenuUi.h"
#include "menus/SaveLoadG.h"
#include "menus/VariblesGlobalText.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
#include "ui/Text.h"

namespace duskhouse {

DH_REFLECT(PanelSetup) {
  using namespace dh::lookup;
  t.Looks({
      Child("TextSensitivity"), Child("TextTitleSens"), Child("MainMenuText"),
      Optional(Obj("PanelSetup")), Res(MenuUi::kLoadingResource), Obj(UiElements::kCanvas),
      Scene("main")});
  t.Op("SensPlus", &PanelSetup::SensPlus)
      .Op("SensMinus", &PanelSetup::SensMinus)
      .Op("CloseSetup", &PanelSetup::CloseSetup)
      .Op("ButtonMainMenu", &PanelSetup::ButtonMainMenu);
}

namespace {
constexpr const char* kWho = "PanelSetup";
}  // namespace

float PanelSetup::RoundToHundredths(float value) {
  // nearbyint follows the default rounding mode, round-half-to-even. A float is exactly a
  // double, and times 100 it is still exact enough that only true halves (0.125) are ties.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

float PanelSetup::StepUp(float sensitivity) {
  float v = sensitivity + kStep;
  // From 1.95 the sum is 2.0, which does not pass the limit and stays; from 2.0 it is 2.05 and
  // becomes 3.0. From 3.0 the sum 3.05 lands on 3.0 again.
  if (v > kJumpAbove) v = kTop;
  return RoundToHundredths(v);
}

float PanelSetup::StepDown(float sensitivity) {
  float v = sensitivity - kStep;
  // From 0.05 the difference is 0, so kMin replaces it and a further press leaves the value where
  // it was.
  if (v <= 0.0f) v = kMin;
  return RoundToHundredths(v);
}

std::string PanelSetup::SensitivityText(float value) {
  char buf[64];
  // to_chars writes no terminator, so the string is built only up to r.ptr. Text too long for buf
  // sets an error and gives "0".
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

void PanelSetup::Start() {
  sceneName = world().scenes().activeSceneName();
  // Looked up inside this panel: two panels open at once each show their own value.
  SensText = MenuUi::FindLabelBelow(gameObject(), "TextSensitivity", kWho);
  SensTitle = MenuUi::FindLabelBelow(gameObject(), "TextTitleSens", kWho);
  ShowValue();
  if (SensTitle) SensTitle->text = VariblesGlobalText::Text24;
  if (dh::Text* menu = MenuUi::FindLabelBelow(gameObject(), "MainMenuText", kWho))
    menu->text = VariblesGlobalText::Text31;
}

void PanelSetup::ShowValue() {
  // SensText is null when the panel has no such label; the value still changes and is saved.
  if (SensText) SensText->text = SensitivityText(VariblesGlobal::Sensitivity);
}

void PanelSetup::SensPlus() {
  VariblesGlobal::Sensitivity = StepUp(VariblesGlobal::Sensitivity);
  ShowValue();
  SaveLoadG::SaveData(world());
}

void PanelSetup::SensMinus() {
  VariblesGlobal::Sensitivity = StepDown(VariblesGlobal::Sensitivity);
  ShowValue();
  SaveLoadG::SaveData(world());
}

void PanelSetup::CloseSetup() {
  if (dh::GameObject* panel = world().Find("PanelSetup")) world().Destroy(panel);
}

void PanelSetup::ButtonMainMenu() {
  // The name was stored by Start, so the test is about the scene the panel was opened in.
  if (sceneName == "main") {
    CloseSetup();  // already in the menu: nothing to load
    return;
  }
  MenuUi::ShowLoadingPanel(world());
  world().scenes().LoadScene("main");
}

}  // namespace duskhouse
