/*
 * Fills the four labels of the rating prompt on start and removes the panel on request.
 */
#include "world/PanelSafeZone.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/MenuUi.h"
#include "menus/VariblesGlobalText.h"

namespace duskhouse {

DH_REFLECT(PanelSafeZone) {
  using namespace dh::lookup;
  // The four labels are required; the panel itself is optional, in step with the null test in
  // CloseRate.
  t.Looks({
      Obj("TextRateSafe"), Obj("TextCloseBtn"), Obj("TextRateSafe2"), Obj("TextRateZone68"),
      Optional(Obj("PanelSafeZone"))});
  t.Op("RateIt", &PanelSafeZone::RateIt).Op("CloseRate", &PanelSafeZone::CloseRate);
}

void PanelSafeZone::Start() {
  dh::World& w = world();
  MenuUi::SetLabel(w, "TextRateSafe", VariblesGlobalText::Text34, "PanelSafeZone");
  MenuUi::SetLabel(w, "TextCloseBtn", VariblesGlobalText::Text32, "PanelSafeZone");
  MenuUi::SetLabel(w, "TextRateSafe2", VariblesGlobalText::Text35, "PanelSafeZone");
  MenuUi::SetLabel(w, "TextRateZone68", VariblesGlobalText::Text33, "PanelSafeZone");
}

void PanelSafeZone::RateIt() {}

// The panel is looked up by name at the moment of closing; if none is found, nothing happens.
void PanelSafeZone::CloseRate() {
  if (dh::GameObject* panel = world().Find("PanelSafeZone")) world().Destroy(panel);
}

}  // namespace duskhouse
