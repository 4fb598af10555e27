// An energy drink lying in the world. Taking it (a tap within 3 units) adds a can to
// VariblesGlobal::BankaEnergy, shows the drink button "IcoBankaEnergy" with the count, raises
// Text57 once per can when no other notice is up, and removes the can.
#pragma once

#include "world/ClickInteract.h"

namespace duskhouse {

class BankaEnergy : public ClickInteract {
  DH_COMPONENT(BankaEnergy, ClickInteract)
 public:
  BankaEnergy();

  int StateMessage = 0;  // 1 once this can has raised its notice

 private:
  void Action() override { TakeObject(); }
  void TakeObject();
};

}  // namespace duskhouse
