/*
 * Hides the finished gun below the bench when the scene starts and, on a tap with enough parts
 * counted, puts it back at the remembered position.
 */
#include "player/warbench.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::Vec3;

DH_REFLECT(warbench) {
  using namespace dh::lookup;
  t.Looks({Obj("gm_Pistol"), Res("Sound/metalhit")});
}

warbench::warbench() : ClickInteract({3}) {}

void warbench::OnSceneStart() {
  gm_pistol = world().Find("gm_Pistol");
  if (!gm_pistol) return;
  // Must be read before the move below: TakeObject returns the gun to this stored position.
  PosPistol = gm_pistol->transform().position();
  gm_pistol->transform().SetPosition(PosPistol - Vec3(0, kHiddenDepth, 0));
}

void warbench::TakeObject() {
  if (State == 1) return;
  if (VariblesGlobal::PartPistol > 1) {
    world().Instantiate("Sound/metalhit", transform().position(), dh::Quat::identity());
    if (gm_pistol) gm_pistol->transform().SetPosition(PosPistol);
    State = 1;
  } else {
    RaiseNotice(VariblesGlobalText::Text11);
  }
}

}  // namespace duskhouse
