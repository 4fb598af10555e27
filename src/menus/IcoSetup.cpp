#include "menus/IcoSetup.h"

#include "core/Input.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "services/ADSS.h"
#include "state/UiElements.h"

namespace duskhouse {

DH_REFLECT(IcoSetup) { t.Op("ShowSetup", &IcoSetup::ShowSetup); }

void IcoSetup::ShowSetup() {
  // The advertisement is asked for first, so the host can put it up before the panel.
  ADSS::Ins(world())->ShowAD_Panel();
  UiElements::Show(world(), kResource, kPanelName);
}

void IcoSetup::Update() {
  // The name lookup runs only on the frame the key goes down.
  if (world().input().GetKeyDown(dh::Key::Escape) && !world().Find(kPanelName)) ShowSetup();
}

}  // namespace duskhouse
