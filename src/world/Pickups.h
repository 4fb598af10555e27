// The pickups: tools, keys, car parts, food and ammunition lying in the world, each a tap
// (ClickInteract) on its own world object. The held item is nothing but its name in
// VariblesGlobal::SelectObject: a pickup writes the name and takes its object out of the
// scene; the hand (MeHuman) notices the name on its next frame, shows the item and puts the
// previously held one back into the world. The names written are the keys of the hand's item
// catalogue.
//
// Most pickups only write a name, maybe raise a notice, and switch their object off (kept, so
// that the hand can switch it on again when the item is dropped); they are ItemPickup with one
// row of the table in Pickups.cpp. Four act differently: Battery (a stun-gun charge), Gvozi
// (the nails), meatbig (cut with the knife) and Wood (sawn into the plank "gm_wood").
#pragma once

#include "core/Ref.h"
#include "world/ClickInteract.h"

namespace duskhouse {

// What a plain pickup's TakeObject does, in this order: raise `noticeBefore`, write `item`,
// raise `noticeAfter`, switch its object off when `deactivate`.
struct PickupAction {
  const char* item;
  const char* noticeBefore = nullptr;
  const char* noticeAfter = nullptr;
  bool deactivate = true;
};

struct PickupRow {
  ClickRule rule;
  PickupAction action;
};

// The shared part of the plain pickups. Not a class scene data can name: each pickup is
// registered as a ClickInteract of its own (DH_COMPONENT(Axe, ClickInteract)).
class ItemPickup : public ClickInteract {
 public:
  const PickupAction& action() const { return action_; }

 protected:
  explicit ItemPickup(const PickupRow& row) : ClickInteract(row.rule), action_(row.action) {}
  void Action() override { TakeObject(); }

 private:
  void TakeObject();
  PickupAction action_;
};

// clang-format off
class Axe : public ItemPickup { DH_COMPONENT(Axe, ClickInteract) public: Axe(); };
class Crowbar : public ItemPickup { DH_COMPONENT(Crowbar, ClickInteract) public: Crowbar(); };
class Saw : public ItemPickup { DH_COMPONENT(Saw, ClickInteract) public: Saw(); };
class Molotok : public ItemPickup { DH_COMPONENT(Molotok, ClickInteract) public: Molotok(); };
class Knife : public ItemPickup { DH_COMPONENT(Knife, ClickInteract) public: Knife(); };
class Kusachki : public ItemPickup { DH_COMPONENT(Kusachki, ClickInteract) public: Kusachki(); };
class wrench01 : public ItemPickup { DH_COMPONENT(wrench01, ClickInteract) public: wrench01(); };
class Screwdriver : public ItemPickup {
  DH_COMPONENT(Screwdriver, ClickInteract) public: Screwdriver();
};
class KeyDark : public ItemPickup { DH_COMPONENT(KeyDark, ClickInteract) public: KeyDark(); };
class KeyGreen : public ItemPickup { DH_COMPONENT(KeyGreen, ClickInteract) public: KeyGreen(); };
class KeyRed : public ItemPickup { DH_COMPONENT(KeyRed, ClickInteract) public: KeyRed(); };
class keycar : public ItemPickup { DH_COMPONENT(keycar, ClickInteract) public: keycar(); };
class jerrycan : public ItemPickup { DH_COMPONENT(jerrycan, ClickInteract) public: jerrycan(); };
class wheel1 : public ItemPickup { DH_COMPONENT(wheel1, ClickInteract) public: wheel1(); };
class wheel2 : public ItemPickup { DH_COMPONENT(wheel2, ClickInteract) public: wheel2(); };
class map : public ItemPickup { DH_COMPONENT(map, ClickInteract) public: map(); };
class tabcode : public ItemPickup { DH_COMPONENT(tabcode, ClickInteract) public: tabcode(); };
class canoePaddle : public ItemPickup {
  DH_COMPONENT(canoePaddle, ClickInteract) public: canoePaddle();
};
class meat : public ItemPickup { DH_COMPONENT(meat, ClickInteract) public: meat(); };
class WoodGM : public ItemPickup { DH_COMPONENT(WoodGM, ClickInteract) public: WoodGM(); };
// clang-format on

// A stun-gun charge: Ammo + 1, shown on "IcoBulletText" when that is on screen; notice Text2;
// the battery is gone.
class Battery : public ClickInteract {
  DH_COMPONENT(Battery, ClickInteract)
 public:
  Battery();

 private:
  void Action() override { TakeObject(); }
  void TakeObject();
};

// The nails for the broken ladder: notice Text45, game2_Gvozdi = 1, gone.
class Gvozi : public ClickInteract {
  DH_COMPONENT(Gvozi, ClickInteract)
 public:
  Gvozi();

 private:
  void Action() override { TakeObject(); }
  void TakeObject();
};

// The big piece of meat, cut with the knife (gate "Knife", refusal Text49): each cut plays
// "Sound/SoundPut" and puts the one "gm_meat" 1 unit below it. The big piece stays.
class meatbig : public ClickInteract {
  DH_COMPONENT(meatbig, ClickInteract)
 public:
  meatbig();

 private:
  void Action() override { TakeObject(); }
  void TakeObject();
};

// The board that must be sawn (gate "Saw", refusal Text8, radius 8): switches the plank
// "gm_wood" off when the scene starts and on when sawn, and is then gone.
class Wood : public ClickInteract {
  DH_COMPONENT(Wood, ClickInteract)
 public:
  Wood();

 private:
  void OnSceneStart() override;
  void Action() override { TakeObject(); }
  void TakeObject();

  dh::Ref<dh::GameObject> gm_wood;  // the sawn plank "gm_wood"
};

}  // namespace duskhouse
