// The finished stun gun "gm_Pistol" on the workbench or where it was dropped. Taking it (a tap
// within 3 units, not a press of the drop button) makes it the held item "Pistol": the hand
// then shows the fire button "IcoShoot" and the charge counter "IcoBullet". Its first pickup
// raises Text3 when no other notice is up; the message is never offered again.
#pragma once

#include "world/ClickInteract.h"

namespace duskhouse {

class Pistol : public ClickInteract {
  DH_COMPONENT(Pistol, ClickInteract)
 public:
  Pistol();

  int StateText = 0;  // 1 once this gun has offered its notice

 private:
  void Action() override { TakeObject(); }
  void TakeObject();
};

}  // namespace duskhouse
