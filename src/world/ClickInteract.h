// The tap test of every usable object in the world: a touch goes down on the object's collider
// while the player stands within the object's radius, and comes up again within 0.3 seconds,
// the player still within the radius; then the object acts. Pickups, doors, puzzles, vehicles,
// the radio, hiding places, drinks and the stun-gun parts all work this way and differ only in
// four constants and their action.
//
// Writing one (a class per file, or a family of tiny ones in one file):
//
//   // WallBreak.h
//   class WallBreak : public ClickInteract {
//     DH_COMPONENT(WallBreak, ClickInteract)
//    public:
//     WallBreak() : ClickInteract({5, "Molotok", VariblesGlobalText::Text15}) {}
//    private:
//     void Action() override { TakeObject(); }  // the class's own action, by its own name
//     void TakeObject();
//   };
//   // WallBreak.cpp
//   DH_REFLECT(WallBreak) {}                    // plus fields scene data may set
//   and WallBreak::StaticType() in the registration list.
//
// The constants (ClickRule): the radius R in scene units; the held-item gate, an item name that
// VariblesGlobal::SelectObject must equal at touch-down (or none); the refusal notice raised
// when the gate refuses (or none); the drop-button guard (a release that is a press of the drop
// button "IcoDropDown" takes nothing; without the guard an object behind the button is taken
// while the held item drops).
//
// Touch-down: d > R does nothing at all; a closed gate raises the refusal (dropped when a
// notice is already up) and keeps the older clickTime; otherwise clickTime = now.
// Release (wherever the finger is): the guard's check, then (now - clickTime) > 0.3 does
// nothing (exactly 0.3 still passes), then d <= R calls Action(). d is the straight distance
// between the origins of "FPSController" and this object, measured afresh at each hook.
//
// Hooks for the classes whose tap is not the plain one (doors, the grate, the hatch, the
// hiding place, the broken ladder), all optional:
//   OnSceneStart()     once, after Player has been found (in place of Start, which is final);
//   ReleaseFirst()     at the start of every release, before any test (a keypad key pops back
//                      out even when the tap does not count);
//   TouchDownFirst()   before the distance test; false ends the touch-down there (a locked
//                      door rattles from across the room);
//   GateOpen()         the gate as a condition (default: the gate's item is held, or no gate);
//   Refuse()           what a closed gate does (default: raise the refusal notice);
//   Accepted()         after a touch-down recorded its time (a door unlocks);
//   ReleaseAllowed()   an extra condition at release (the grate wants the crowbar still held).
// Nothing outside calls into these components: their results reach the game through
// VariblesGlobal, notices and the objects they switch.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace dh {
class GameObject;
class World;
}  // namespace dh

namespace duskhouse {

// The four constants of one class of tappable objects.
struct ClickRule {
  float radius = 3;                // R, scene units, between the two objects' origins
  const char* gateItem = nullptr;  // held item required at touch-down; null: no gate
  const char* refusal = nullptr;   // notice text raised when the gate refuses; null: none
  bool dropGuard = false;          // a press of the drop button is not a tap on this object
};

class ClickInteract : public dh::Component {
  DH_COMPONENT(ClickInteract, Component)
 public:
  static constexpr float kTapTime = 0.3f;  // seconds from touch-down to release, inclusive
  // The clock is a float sum of frame times, so a press of exactly 0.3 s can read a few
  // microseconds longer; this much is still counted as 0.3.
  static constexpr float kClockSlack = 0.0005f;
  static constexpr const char* kPlayerName = "FPSController";
  static constexpr const char* kDropButtonName = "IcoDropDown";

  void Start() final;
  void OnMouseDown() final;
  void OnMouseUp() final;

  const ClickRule& rule() const { return rule_; }
  // Distance between the player's origin and this object's, or a negative value when there
  // is no player.
  float DistanceToPlayer() const;
  // The release in progress (this frame's) is a press of the drop button: a pointer is over
  // the UI and the selected UI object is "IcoDropDown".
  static bool DropButtonPressed(dh::World& world);

 protected:
  explicit ClickInteract(const ClickRule& rule) : rule_(rule) {}

  virtual void Action() = 0;
  virtual void OnSceneStart() {}
  virtual void ReleaseFirst() {}
  virtual bool TouchDownFirst() { return true; }
  virtual bool GateOpen() const;
  virtual void Refuse();
  virtual void Accepted() {}
  virtual bool ReleaseAllowed() const { return true; }

  // Within R of the player now (false without a player).
  bool InReach() const;
  // Raises `text` as a notice unless one is showing (then it is dropped).
  void RaiseNotice(const char* text);

  // Protocol state, in this order.
  dh::Ref<dh::GameObject> Player;  // "FPSController", found when the scene starts
  float clickTime = 0;             // game time of the last accepted touch-down, seconds
  bool ClickUI = false;            // guarded classes: the last release pressed the drop button

 private:
  ClickRule rule_;
};

}  // namespace duskhouse
