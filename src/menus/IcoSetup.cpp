#include "menus/IcoSetup.h"

#include "core/Input.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "services/ADSS.h"
#include "state/UiElements.h"

namespace duskhouse {

DH_REFLECT(IcoSetup) {
  using namespace dh::lookup;
  // The settings panel is made once per tap and found while it is up.
  t.Looks({
      Res(IcoSetup::kResource), Optional(Obj(IcoSetup::kPanelName)), Obj(UiElements::kCanvas)});
  t.Op("ShowSetup", &IcoSetup::ShowSetup);
}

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
