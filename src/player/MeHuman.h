// The hand: shows the item the player holds and puts items back into the world.
//
// The held item is only its name, VariblesGlobal::SelectObject. Pickups write it, parts that
// use an item clear it, a catch or the drop button clears it and asks for a drop
// (ActionDropDown = 1). The hand compares the name with the one it handled last frame
// (SelectObjectOld): when they differ it first finishes the old item (drop with "Sound/SoundPut"
// unless the hand was empty), and shows the new one on its following frame. So an item taken
// with an empty hand appears on the hand's second update after the pickup.
//
// The item catalogue (kCatalogue) ties every name to its hand model, hand pose, world object,
// drop offset and use-up rule; any other name, "" included, is an empty hand. Names are
// compared exactly, case included.
//
// Lives on the player "FPSController". At start it needs, active: "FPSimpulse" (the drop
// anchor), "FPSHand2" (the hand with the pose animator), the 20 hand models, the 21 world
// objects of the catalogue ("gm_wood" may come later), "IcoShoot", "IcoDropDown", "IcoBullet",
// "CanvasBlood" and "icoDownUp". One that is missing logs one line; what needs it is skipped.
// Every frame: the blood and crouch overlays, the energy drink's countdown, then the item.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Ref.h"
#include "math/Vec.h"

namespace dh {
class Animator;
class GameObject;
}  // namespace dh

namespace duskhouse {

class MeHuman : public dh::Component {
  DH_COMPONENT(MeHuman, Component)
 public:
  // When an item in hand is gone for good (fitted, poured, laid) instead of dropped.
  enum class UseUp {
    None,
    SetWoodExists,     // an object "set_wood" exists (the plank lies in its place)
    LeftWheelExists,   // an object "NormalCar1_FrontLeftWheel" exists
    RightWheelExists,  // an object "NormalCar1_FrontRightWheel" exists
    CarFuelled,        // VariblesGlobal::carBenzin is not 0
  };
  using Slot = dh::Ref<dh::GameObject> MeHuman::*;
  // One entry of the item catalogue.
  struct Item {
    const char* name;       // the value of SelectObject
    const char* pickup;     // the component that takes it
    const char* handModel;  // shown with the hand while held
    Slot handSlot;
    const char* pose;         // the hand animator's flag
    const char* worldObject;  // the item as it lies in the world
    Slot worldSlot;
    dh::Vec3 dropOffset;  // from the drop anchor, world axes
    UseUp useUp;
  };
  static const std::array<Item, 21> kCatalogue;
  // The entry of an exact name, or null (an empty hand).
  static const Item* FindItem(std::string_view name);

  static constexpr const char* kPoses[4] = {"pistol", "keypos", "sawpos", "wood"};
  static constexpr float kDrinkBoost = 2;  // m/s while the drink works
  static constexpr float kDrinkTail = 2;   // the boost ends this many seconds before the drink

  void Start() override;
  void Update() override;

  // Sets the hand animator's flag `AnimT` (the other three off) unless it was the last one set.
  void SetAnimate(std::string_view AnimT);

  dh::Ref<dh::GameObject> Player;
  dh::Ref<dh::GameObject> MyHand;
  dh::Ref<dh::GameObject> FPSimpulse;
  dh::Ref<dh::GameObject> FPS_keyDark, FPS_keyGreen, FPS_keyRed, FPS_saw, FPS_pistol, FPS_crowbar,
      FPS_axe, FPS_screwdriver, FPS_knife, FPS_wrench01, FPS_kusachki, FPS_wood, FPS_tabcode,
      FPS_molotok, FPS_wheel, FPS_jerrycan, FPS_keycar, FPS_canoe_paddle, FPS_map, FPS_meat;
  dh::Ref<dh::GameObject> gm_KeyDark, gm_KeyGreen, gm_KeyRed, gm_Saw, gm_Pistol, gm_crowbar, gm_axe,
      gm_screwdriver, gm_knife, gm_wrench01, gm_kusachki, gm_wood, gm_tabcode, gm_molotok,
      gm_wheel1, gm_wheel2, gm_jerrycan, gm_keycar, gm_canoe_paddle, gm_map, gm_meat;
  std::string AnimT2;            // the pose flag set last; "" after every drop or use
  std::string TMP_selectObject;  // the item name handled this frame
  dh::Ref<dh::GameObject> IcoShoot, IcoDropDown, IcoBullet, CanvasBlood, icoDownUp;

 private:
  // Dropping: the item keeps this far (m) from what stands between the body and its point; the
  // floor is looked for from kFloorAbove over the point to kFloorBelow under it, and used when
  // it is more than kFloorSlack below the point (or above it), the item then resting
  // kRestHeight over it.
  static constexpr float kDropClearance = 0.15f;
  static constexpr float kFloorAbove = 0.3f, kFloorBelow = 3.0f, kFloorSlack = 0.5f, kRestHeight = 0.15f;
  dh::Vec3 DropPoint(dh::Vec3 wanted);
  void ItemStep(const Item& e);
  bool UsedUp(const Item& e) const;
  void HideHand(const Item& e);
  dh::GameObject* FindAtStart(const char* name);

  dh::Ref<dh::Animator> animator_;  // on the hand
};

}  // namespace duskhouse
