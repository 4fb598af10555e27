/*
 * Turns a tap into one more part in the shared count that warbench tests before it gives out the
 * gun.
 */
#include "player/PartPistol.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using VG = VariblesGlobal;

DH_REFLECT(PartPistol) {}

PartPistol::PartPistol() : ClickInteract({3}) {}

void PartPistol::TakeObject() {
  // Read before the increment, so 0 marks the first part.
  const int before = VG::PartPistol;
  VG::PartPistol += 1;
  if (before == 0) RaiseNotice(VariblesGlobalText::Text9);
  if (VG::PartPistol == 2) RaiseNotice(VariblesGlobalText::Text10);
  world().Destroy(&gameObject());
}

}  // namespace duskhouse
