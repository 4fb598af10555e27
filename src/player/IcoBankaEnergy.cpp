/*
 * Shows the number of cans on the drink button and spends one per press. A press while
 * BankaEnergyTime is still above 0 costs nothing.
 */
#include "player/IcoBankaEnergy.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "state/VariblesGlobal.h"
#include "world/ObjectText.h"

namespace duskhouse {

using VG = VariblesGlobal;

DH_REFLECT(IcoBankaEnergy) {
  using namespace dh::lookup;
  t.Looks({Optional(Obj("TextBankaEnergy")), Res("Sound/SoundDrink")});
  t.Op("StartEnergy", &IcoBankaEnergy::StartEnergy);
}

void IcoBankaEnergy::Start() {
  TextBankaEnergy = world().Find("TextBankaEnergy");
  SetObjectText(TextBankaEnergy.get(), VG::BankaEnergy);
}

void IcoBankaEnergy::StartEnergy() {
  if (VG::BankaEnergyTime > 0) return;  // one drink at a time
  VG::BankaEnergyTime = kDrinkTime;
  VG::BankaEnergy -= 1;
  SetObjectText(TextBankaEnergy.get(), VG::BankaEnergy);
  world().Instantiate("Sound/SoundDrink");
  // With 2 cans the first drink leaves 1 and the button stays; the second leaves 0 and removes it.
  if (VG::BankaEnergy <= 0) world().Destroy(&gameObject());
}

}  // namespace duskhouse
