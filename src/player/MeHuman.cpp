#include "player/MeHuman.h"

#include "anim/Animator.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "state/VariblesGlobal.h"
#include "world/ObjectText.h"

namespace duskhouse {

using dh::GameObject;
using dh::Vec3;
using VG = VariblesGlobal;

// The catalogue: name, pickup, hand model, pose, world object, drop offset, use-up rule.
#define ITEM(name, pickup, model, pose, object, offset, useUp) \
  { name, pickup, #model, &MeHuman::model, pose, #object, &MeHuman::object, offset, UseUp::useUp }
using V = Vec3;
// clang-format off
const std::array<MeHuman::Item, 21> MeHuman::kCatalogue = {{
  ITEM("KeyDark", "KeyDark", FPS_keyDark, "keypos", gm_KeyDark, V(), None),
  ITEM("KeyGreen", "KeyGreen", FPS_keyGreen, "keypos", gm_KeyGreen, V(), None),
  ITEM("KeyRed", "KeyRed", FPS_keyRed, "keypos", gm_KeyRed, V(), None),
  ITEM("keycar", "keycar", FPS_keycar, "keypos", gm_keycar, V(), None),
  ITEM("Code", "tabcode", FPS_tabcode, "keypos", gm_tabcode, V(), None),
  ITEM("Saw", "Saw", FPS_saw, "sawpos", gm_Saw, V(0, 0, -0.3f), None),
  ITEM("Knife", "Knife", FPS_knife, "sawpos", gm_knife, V(0.1f, 0, 0), None),
  ITEM("wrench01", "wrench01", FPS_wrench01, "sawpos", gm_wrench01, V(0.1f, 0, 0), None),
  ITEM("Molotok", "Molotok", FPS_molotok, "sawpos", gm_molotok, V(), None),
  ITEM("Axe", "Axe", FPS_axe, "sawpos", gm_axe, V(0.6f, 0, 0), None),
  ITEM("Screwdriver", "Screwdriver", FPS_screwdriver, "sawpos", gm_screwdriver, V(0, 0, -0.1f),
       None),
  ITEM("canoePaddle", "canoePaddle", FPS_canoe_paddle, "sawpos", gm_canoe_paddle, V(), None),
  ITEM("Crowbar", "Crowbar", FPS_crowbar, "sawpos", gm_crowbar, V(0.6f, 0, 0.3f), None),
  ITEM("Kusachki", "Kusachki", FPS_kusachki, "sawpos", gm_kusachki, V(0.3f, 0, 0), None),
  ITEM("Wood", "WoodGM", FPS_wood, "wood", gm_wood, V(0.2f, 0.24f, -1.5f), SetWoodExists),
  ITEM("wheel1", "wheel1", FPS_wheel, "wood", gm_wheel1, V(), LeftWheelExists),
  ITEM("wheel2", "wheel2", FPS_wheel, "wood", gm_wheel2, V(), RightWheelExists),
  ITEM("jerrycan", "jerrycan", FPS_jerrycan, "wood", gm_jerrycan, V(), CarFuelled),
  ITEM("map", "map", FPS_map, "wood", gm_map, V(), None),
  ITEM("meat", "meat", FPS_meat, "wood", gm_meat, V(), None),
  ITEM("Pistol", "Pistol", FPS_pistol, "pistol", gm_Pistol, V(), None),
}};
// clang-format on
#undef ITEM

namespace {

// Ignores an empty reference and acts only on a real change, so the update can call it every frame
// without switching objects again.
void SetActive(const dh::Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}

bool IsItem(const MeHuman::Item& e, const char* name) { return std::string_view(e.name) == name; }

}  // namespace

DH_REFLECT(MeHuman) {
  using namespace dh::lookup;
  // Its anchors, every hand model and world object of the catalogue, the HUD buttons it
  // switches. The plank ("gm_wood") may already be switched off by its board; the code label,
  // the charge counter and the fitted car parts are there in some chapters only.
  t.Looks({Obj("FPSimpulse"), Obj("FPSController"), Obj("FPSHand2"), Obj("IcoShoot"),
           Obj("IcoDropDown"), Obj("IcoBullet"), Obj("CanvasBlood"), Obj("icoDownUp"),
           Res("Sound/SoundPut"), Optional(Obj("FPS_textcode")), Optional(Obj("IcoBulletText")),
           Optional(Obj("set_wood")), Optional(Obj("NormalCar1_FrontLeftWheel")),
           Optional(Obj("NormalCar1_FrontRightWheel"))});
  for (const Item& e : kCatalogue) {
    t.Looks({Obj(e.handModel),
             e.useUp == UseUp::SetWoodExists ? Optional(Obj(e.worldObject)) : Obj(e.worldObject)});
  }
}

const MeHuman::Item* MeHuman::FindItem(std::string_view name) {
  for (const Item& e : kCatalogue)
    if (name == e.name) return &e;
  return nullptr;
}

GameObject* MeHuman::FindAtStart(const char* name) {
  GameObject* go = world().Find(name);
  if (!go)
    dh::Log::Error(std::string("MeHuman: the scene has no active object '") + name +
                   "'; what needs it is skipped");
  return go;
}

// Each object is looked up before it is switched off. wheel1 and wheel2 share the slot FPS_wheel,
// so a slot that is already filled is not searched for again.
void MeHuman::Start() {
  FPSimpulse = FindAtStart("FPSimpulse");
  Player = FindAtStart("FPSController");
  MyHand = FindAtStart("FPSHand2");
  // The models are found before the hand goes dark: only active objects can be found.
  for (const Item& e : kCatalogue)
    if (!(this->*e.handSlot)) this->*e.handSlot = FindAtStart(e.handModel);
  if (MyHand) animator_ = MyHand->GetComponentInChildren<dh::Animator>(true);
  SetActive(MyHand, false);
  for (const Item& e : kCatalogue) SetActive(this->*e.handSlot, false);
  // The plank is switched off by its board until sawn; it is looked up again when held.
  for (const Item& e : kCatalogue)
    this->*e.worldSlot =
        e.useUp == UseUp::SetWoodExists ? world().Find(e.worldObject) : FindAtStart(e.worldObject);
  SetAnimate("pistol");
  IcoShoot = FindAtStart("IcoShoot");
  IcoDropDown = FindAtStart("IcoDropDown");
  IcoBullet = FindAtStart("IcoBullet");
  CanvasBlood = FindAtStart("CanvasBlood");
  SetActive(IcoShoot, false);
  SetActive(IcoDropDown, false);
  SetActive(IcoBullet, false);
  SetActive(CanvasBlood, false);
  icoDownUp = FindAtStart("icoDownUp");
}

// The anchor plus the offset, unless a wall, door or piece of furniture stands between the
// player's body and that point: then the item goes down on his side of it, clear of it by the
// cast's radius (an item dropped through a wall was lost for the run). Where the floor under
// the point is far from it (a stair edge, a hole), the item is set on that floor instead of in
// the air.
Vec3 MeHuman::DropPoint(Vec3 wanted) {
  const GameObject* body = Player.get();
  if (!body) return wanted;
  const Vec3 from = body->transform().position();
  const Vec3 way = wanted - from;
  const float length = way.magnitude();
  Vec3 at = wanted;
  dh::RaycastHit hit;
  if (length > 1e-4f &&
      dh::Physics::SphereCast(world(), from, kDropClearance, way / length, hit, length,
                              dh::Layer::DefaultRaycastLayers, dh::QueryTriggers::Ignore, body))
  {
    at = from + way / length * hit.distance;
    at.y = wanted.y;  // as low as the anchor puts it, not where the cast met the wall
  }
  if (dh::Physics::Raycast(world(), at + Vec3(0, kFloorAbove, 0), Vec3(0, -1, 0), hit, kFloorAbove + kFloorBelow,
                           dh::Layer::DefaultRaycastLayers, dh::QueryTriggers::Ignore, body)) {
    const float floor = hit.point.y;
    if (floor < wanted.y - kFloorSlack || floor > wanted.y) at.y = floor + kRestHeight;
  }
  return at;
}

// The name is recorded even without an animator. Clearing AnimT2 elsewhere makes the next call set
// the flags again, even for the same pose.
void MeHuman::SetAnimate(std::string_view AnimT) {
  if (AnimT == AnimT2) return;
  AnimT2.assign(AnimT.data(), AnimT.size());
  dh::Animator* a = animator_.get();
  if (!a) return;
  for (const char* pose : kPoses) a->SetBool(pose, false);
  a->SetBool(AnimT, true);
}

void MeHuman::Update() {
  // Overlays.
  SetActive(CanvasBlood, VG::tCanvasBlood == 1);
  SetActive(icoDownUp, VG::tCanvasUpDown == 0);

  // The energy drink: the boost ends a little before the drink does; a catch zeroes the time.
  if (VG::BankaEnergyTime > 0) VG::BankaEnergyTime -= world().time().deltaTime();
  // With 2.5 seconds left the boost is 2; with 2 or less it is 0. The last countdown step may
  // leave the time slightly negative, which still counts as no drink.
  VG::EnergySpeed = VG::BankaEnergyTime > kDrinkTail ? kDrinkBoost : 0;

  // A changed name finishes the old item this frame (as a swap, ActionDropDown 2) and shows
  // the new one next frame.
  if (VG::SelectObject == VG::SelectObjectOld) {
    TMP_selectObject = VG::SelectObject;
  } else {
    if (!VG::SelectObjectOld.empty()) world().Instantiate("Sound/SoundPut");
    VG::ActionDropDown = 2;
    // Swapping Knife for Saw: this frame handles Knife with request 2 and drops it; next frame the
    // names match and Saw is shown.
    TMP_selectObject = VG::SelectObjectOld;
  }
  VG::SelectObjectOld = VG::SelectObject;

  const Item* e = FindItem(TMP_selectObject);
  if (!e) {
    SetActive(MyHand, false);
    SetActive(IcoDropDown, false);
    // Picking up with an empty hand also sets request 2 above. Without this reset the new item
    // would be dropped on the very frame it first appears.
    VG::ActionDropDown = 0;
    AnimT2.clear();
    return;
  }
  ItemStep(*e);
}

// Judges by the state of the world, not by an event, so the answer stays true on later frames
// while that state lasts.
bool MeHuman::UsedUp(const Item& e) const {
  switch (e.useUp) {
    case UseUp::None:
      return false;
    case UseUp::SetWoodExists:
      return world().Find("set_wood") != nullptr;
    case UseUp::LeftWheelExists:
      return world().Find("NormalCar1_FrontLeftWheel") != nullptr;
    case UseUp::RightWheelExists:
      return world().Find("NormalCar1_FrontRightWheel") != nullptr;
    case UseUp::CarFuelled:
      return VG::carBenzin != 0;
  }
  return false;
}

// The pistol's own buttons are not touched here, since its use-up rule is None and it never
// reaches this path.
void MeHuman::HideHand(const Item& e) {
  SetActive(IcoDropDown, false);
  VG::ActionDropDown = 0;
  SetActive(MyHand, false);
  SetActive(this->*e.handSlot, false);
}

void MeHuman::ItemStep(const Item& e) {
  dh::Ref<GameObject>& worldObject = this->*e.worldSlot;

  // Items whose world object stays where it was taken: hide it while held.
  if (IsItem(e, "meat")) {
    if (GameObject* m = worldObject.get()) {
      SetActive(worldObject, false);
      m->transform().SetPosition(VG::game2_meatCoor);
    }
  } else if (IsItem(e, "Wood")) {
    if (!worldObject) worldObject = world().Find(e.worldObject);
    SetActive(worldObject, false);
  }

  // Show.
  SetActive(IcoDropDown, true);
  SetActive(MyHand, true);
  SetActive(this->*e.handSlot, true);
  SetAnimate(e.pose);
  if (IsItem(e, "Code")) {
    SetObjectText(world().Find("FPS_textcode"), VG::CODEnumberGenerate);
  } else if (IsItem(e, "Pistol")) {
    SetActive(IcoShoot, true);
    SetActive(IcoBullet, true);
    SetObjectText(world().Find("IcoBulletText"), VG::Ammo);
  }

  // Used up: gone from the hand, its world object stays hidden.
  if (UsedUp(e)) {
    HideHand(e);
    VG::SelectObject.clear();
    AnimT2.clear();
    return;
  }

  if (VG::ActionDropDown < 1) return;

  // Dropped: back into the world beside the player, rotation as it was.
  if (IsItem(e, "Pistol")) SetActive(IcoBullet, false);
  SetActive(IcoDropDown, false);
  if (IsItem(e, "Pistol")) SetActive(IcoShoot, false);
  VG::ActionDropDown = 0;
  SetActive(MyHand, false);
  SetActive(this->*e.handSlot, false);
  if (GameObject* w = worldObject.get()) {
    // Worked out before the item is back, so that the casts do not meet the item itself.
    const GameObject* anchor = FPSimpulse.get();
    const Vec3 at = anchor ? DropPoint(anchor->transform().position() + e.dropOffset) : Vec3();
    SetActive(worldObject, true);
    if (anchor) w->transform().SetPosition(at);
  }
  AnimT2.clear();
}

}  // namespace duskhouse
