#include "world/Pickups.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "state/VariblesGlobal.h"
#include "world/ObjectText.h"

namespace duskhouse {

using dh::GameObject;
using dh::Vec3;
using T = VariblesGlobalText;

namespace {

constexpr bool kGuard = true;

// Every plain pickup: its tap (radius, gate, refusal, drop-button guard) and its action (item
// written to SelectObject, notices before and after, whether its object is switched off).
// Tools and keys the player might tap while reaching for the drop button are guarded.
// clang-format off
const PickupRow kAxe{        {3},                           {"Axe"}};
const PickupRow kCrowbar{    {3},                           {"Crowbar"}};
const PickupRow kSaw{        {3},                           {"Saw"}};
const PickupRow kMolotok{    {3},                           {"Molotok"}};
const PickupRow kKnife{      {3, nullptr, nullptr, kGuard}, {"Knife"}};
const PickupRow kKusachki{   {3, nullptr, nullptr, kGuard}, {"Kusachki"}};
const PickupRow kWrench01{   {3, nullptr, nullptr, kGuard}, {"wrench01"}};
const PickupRow kScrewdriver{{3, nullptr, nullptr, kGuard}, {"Screwdriver", T::Text21}};
const PickupRow kKeyDark{    {3, nullptr, nullptr, kGuard}, {"KeyDark"}};
const PickupRow kKeyGreen{   {3, nullptr, nullptr, kGuard}, {"KeyGreen"}};
const PickupRow kKeyRed{     {3, nullptr, nullptr, kGuard}, {"KeyRed"}};
const PickupRow kKeycar{     {3},                           {"keycar"}};
const PickupRow kJerrycan{   {3},                           {"jerrycan", nullptr, T::Text16}};
const PickupRow kWheel1{     {3},                           {"wheel1", nullptr, T::Text16}};
const PickupRow kWheel2{     {3},                           {"wheel2", nullptr, T::Text16}};
const PickupRow kMap{        {3},                           {"map"}};
const PickupRow kTabcode{    {3},                           {"Code"}};  // the tablet holds the code
const PickupRow kCanoePaddle{{3},                           {"canoePaddle"}};
// The meat and the plank stay where they are: the hand hides "gm_meat" and "gm_wood" itself
// once it sees the new name.
const PickupRow kMeat{       {3},                           {"meat", nullptr, nullptr, false}};
const PickupRow kWoodGM{     {5},                           {"Wood", nullptr, nullptr, false}};
// clang-format on

const ClickRule kBattery{3};
const ClickRule kGvozi{3};
const ClickRule kMeatbig{3, "Knife", T::Text49};
const ClickRule kWood{8, "Saw", T::Text8};

}  // namespace

void ItemPickup::TakeObject() {
  if (action_.noticeBefore) RaiseNotice(action_.noticeBefore);
  VariblesGlobal::SelectObject = action_.item;
  if (action_.noticeAfter) RaiseNotice(action_.noticeAfter);
  if (action_.deactivate) gameObject().SetActive(false);
}

Axe::Axe() : ItemPickup(kAxe) {}
Crowbar::Crowbar() : ItemPickup(kCrowbar) {}
Saw::Saw() : ItemPickup(kSaw) {}
Molotok::Molotok() : ItemPickup(kMolotok) {}
Knife::Knife() : ItemPickup(kKnife) {}
Kusachki::Kusachki() : ItemPickup(kKusachki) {}
wrench01::wrench01() : ItemPickup(kWrench01) {}
Screwdriver::Screwdriver() : ItemPickup(kScrewdriver) {}
KeyDark::KeyDark() : ItemPickup(kKeyDark) {}
KeyGreen::KeyGreen() : ItemPickup(kKeyGreen) {}
KeyRed::KeyRed() : ItemPickup(kKeyRed) {}
keycar::keycar() : ItemPickup(kKeycar) {}
jerrycan::jerrycan() : ItemPickup(kJerrycan) {}
wheel1::wheel1() : ItemPickup(kWheel1) {}
wheel2::wheel2() : ItemPickup(kWheel2) {}
map::map() : ItemPickup(kMap) {}
tabcode::tabcode() : ItemPickup(kTabcode) {}
canoePaddle::canoePaddle() : ItemPickup(kCanoePaddle) {}
meat::meat() : ItemPickup(kMeat) {}
WoodGM::WoodGM() : ItemPickup(kWoodGM) {}

DH_REFLECT(Axe) {}
DH_REFLECT(Crowbar) {}
DH_REFLECT(Saw) {}
DH_REFLECT(Molotok) {}
DH_REFLECT(Knife) {}
DH_REFLECT(Kusachki) {}
DH_REFLECT(wrench01) {}
DH_REFLECT(Screwdriver) {}
DH_REFLECT(KeyDark) {}
DH_REFLECT(KeyGreen) {}
DH_REFLECT(KeyRed) {}
DH_REFLECT(keycar) {}
DH_REFLECT(jerrycan) {}
DH_REFLECT(wheel1) {}
DH_REFLECT(wheel2) {}
DH_REFLECT(map) {}
DH_REFLECT(tabcode) {}
DH_REFLECT(canoePaddle) {}
DH_REFLECT(meat) {}
DH_REFLECT(WoodGM) {}
DH_REFLECT(Battery) {
  using namespace dh::lookup;
  t.Looks({Optional(Obj("IcoBulletText"))});
}
DH_REFLECT(Gvozi) {}
DH_REFLECT(meatbig) {
  using namespace dh::lookup;
  t.Looks({Res("Sound/SoundPut"), Optional(Obj("gm_meat"))});
}
DH_REFLECT(Wood) {
  using namespace dh::lookup;
  // The sawn board's plank: found (active) at the start and switched off until it is sawn.
  t.Looks({Obj("gm_wood")});
}

Battery::Battery() : ClickInteract(kBattery) {}

void Battery::TakeObject() {
  VariblesGlobal::Ammo += 1;
  // Off screen unless the gun is in hand; the charge counts all the same.
  if (GameObject* counter = world().Find("IcoBulletText"))
    SetObjectText(counter, VariblesGlobal::Ammo);
  RaiseNotice(T::Text2);
  world().Destroy(&gameObject());
}

Gvozi::Gvozi() : ClickInteract(kGvozi) {}

void Gvozi::TakeObject() {
  RaiseNotice(T::Text45);
  VariblesGlobal::game2_Gvozdi = 1;
  world().Destroy(&gameObject());
}

meatbig::meatbig() : ClickInteract(kMeatbig) {}

void meatbig::TakeObject() {
  world().Instantiate("Sound/SoundPut");
  // Not found while the meat is in hand (the hand keeps it switched off): nothing to move.
  if (GameObject* piece = world().Find("gm_meat"))
    piece->transform().SetPosition(transform().position() - Vec3(0, 1, 0));
}

Wood::Wood() : ClickInteract(kWood) {}

void Wood::OnSceneStart() {
  gm_wood = world().Find("gm_wood");
  if (gm_wood) gm_wood->SetActive(false);  // the plank exists only once the board is sawn
}

void Wood::TakeObject() {
  if (gm_wood) gm_wood->SetActive(true);
  world().Destroy(&gameObject());
}

}  // namespace duskhouse
