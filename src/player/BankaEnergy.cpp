/*
 * Turns a tap on a can into one more drink in the shared count, then brings the label, the notice
 * and the button up to date and removes the can. The count must go up first, because the label and
 * a newly shown button both read it.
 */
#include "player/BankaEnergy.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "state/Notice.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
#include "world/ObjectText.h"

namespace duskhouse {

using VG = VariblesGlobal;

DH_REFLECT(BankaEnergy) {
  using namespace dh::lookup;
  t.Looks({
      Optional(Obj("TextBankaEnergy")), Optional(Obj("IcoBankaEnergy")),
      Res("UI/IcoBankaEnergy"), Res(Notice::kResource), Obj(UiElements::kCanvas)});
}

BankaEnergy::BankaEnergy() : ClickInteract({3}) {}

void BankaEnergy::TakeObject() {
  VG::BankaEnergy += 1;
  // Going from 1 can to 2 rewrites the label here; when there is no label yet,
  // IcoBankaEnergy::Start fills it in.
  if (dh::GameObject* count = world().Find("TextBankaEnergy"))
    SetObjectText(count, VG::BankaEnergy);
  if (!Notice::Showing(world()) && StateMessage == 0) {
    StateMessage = 1;
    Notice::Raise(world(), VariblesGlobalText::Text57);
  }
  // The button shows the count itself when it starts.
  if (!world().Find("IcoBankaEnergy"))
    UiElements::Show(world(), "UI/IcoBankaEnergy", "IcoBankaEnergy");
  world().Destroy(&gameObject());
}

}  // namespace duskhouse
