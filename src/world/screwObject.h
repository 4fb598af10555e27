// The screws of four groups, each a class of its own and counted in its own global: groups 1
// and 2 (VariblesGlobal::Wrench, Wrench2) hold the vent cover "Krishka", group 3 (Wrench3)
// the cupboard panel "Dver", group 4 (Wrench4) the panel "Dver2". Each screw is taken out
// with the wrench (Text17 without it) and is gone; the wrench stays in hand. When a group's
// fourth screw comes out, its cover or panel gets a rigid body and falls (the panels are
// pushed out along the player's view and break away with a crash) and is removed 2 seconds
// later.
//
// Groups 1 and 2 share the cover: whichever group finishes second finds it falling or gone
// and leaves it alone (no second body, no second timer); its screw is still taken out.
#pragma once

#include "world/ClickInteract.h"

namespace duskhouse {

namespace screws {
constexpr float kRadius = 3;
constexpr int kHeld = 3;           // screws a cover or panel hangs on until the next comes out
constexpr float kPush = 100;       // force on a freed panel, along the player's forward
constexpr float kRemoveAfter = 2;  // seconds from falling to removal
}  // namespace screws

class screwObject : public ClickInteract {
  DH_COMPONENT(screwObject, ClickInteract)
 public:
  screwObject();

 private:
  void Action() override { TakeObject(); }
  void TakeObject();
};

class screwObject2 : public ClickInteract {
  DH_COMPONENT(screwObject2, ClickInteract)
 public:
  screwObject2();

 private:
  void Action() override { TakeObject(); }
  void TakeObject();
};

class screwObject3 : public ClickInteract {
  DH_COMPONENT(screwObject3, ClickInteract)
 public:
  screwObject3();

 private:
  void Action() override { TakeObject(); }
  void TakeObject();
};

class screwObject4 : public ClickInteract {
  DH_COMPONENT(screwObject4, ClickInteract)
 public:
  screwObject4();

 private:
  void Action() override { TakeObject(); }
  void TakeObject();
};

}  // namespace duskhouse
