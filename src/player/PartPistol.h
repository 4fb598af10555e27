// A part of the stun gun lying in the world. Taking it (a tap within 3 units) counts it in
// VariblesGlobal::PartPistol, raises Text9 for the first part and Text10 when the second makes
// two (each dropped if another notice is up), and removes the part.
#pragma once

#include "world/ClickInteract.h"

namespace duskhouse {

class PartPistol : public ClickInteract {
  DH_COMPONENT(PartPistol, ClickInteract)
 public:
  PartPistol();

 private:
  void Action() override { TakeObject(); }
  void TakeObject();
};

}  // namespace duskhouse
