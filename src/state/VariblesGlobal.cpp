/*
 * Puts the shared static fields back, either a chosen set for a new run or the whole table.
 */
#include "state/VariblesGlobal.h"

#include "core/Reflect.h"

namespace duskhouse {

// The empty component form: scenes may carry it, it has nothing to set.
DH_REFLECT(VariblesGlobal) {
  t.StaticReset(&VariblesGlobal::ResetToStartValues);
}

void VariblesGlobal::ResetRun() {
  PlayerHide = 0;
  SelectObject = "";
  SelectObjectOld = "";
  Death = 0;
  Ammo = 0;
  BankaEnergy = 0;
  BankaEnergyTime = 0;
  EnergySpeed = 0;
  game2_OpenDoor = 0;
  game2_PosGrandPA = 0;
  Wrench = 0;
  Wrench2 = 0;
  Wrench3 = 0;
  Wrench4 = 0;
  game2_Gvozdi = 0;
  carKoleso = 0;
  carBenzin = 0;
  PartPistol = 0;
  Camera01 = 0;
  CODEnumberGenerateOpen = "CLOSE";
  PauseGame = false;
}

void VariblesGlobal::ResetToStartValues() {
// Each table row becomes one assignment, such as SpeedKick = 350.0f, so a new row is covered here
// at once; ResetRun has to name its fields itself.
#define DH_RESET_FIELD(type, name, start) name = start;
  DH_VARIBLES_GLOBAL_FIELDS(DH_RESET_FIELD)
#undef DH_RESET_FIELD
}

}  // namespace duskhouse
