// Plays a route through the game as a player's fingers would: walks the player to objects along
// the navmesh with the on-screen stick, turns the view with the look area, taps objects in the
// world and buttons of the UI, waits, and checks what must be true on the way. The app's
// --autoplay runs one; a failed check ends the run with the step named.
//
// {"route": "menu to chapter 1", "steps": [
//   {"wait": 2.5},                                      seconds of real time
//   {"expect": {"scene": "Policy"}, "timeout": 5},      the active scene
//   {"expect": {"object": "Panel1"}},                   an active object by name
//   {"expect": {"absent": "gm_wrench01"}},              no active object of that name
//   {"expect": {"field": "Splash/Splansh2024.m_index", "equals": 0}},   a reflected field
//   {"expect": {"global": "Death", "equals": 1}},       a field of the shared game state
//   {"expect": {"near": "SpawnPoint", "within": 1}},    the player ("of": another object)
//                                                       within that many metres of it, or
//                                                       with "beyond": farther than that
//   {"expect": {"pref": "Coin", "equals": 1}},          a preference (whole number or text)
//   {"expect": {"saved": "Level", "equals": 1}},        a value of a save record ("record",
//                                                       default "save.txt": the game's own)
//   {"tapUi": "ButtonYes", "timeout": 2},               a UI button by name (waits for it)
//   {"walkTo": "gm_wrench01", "radius": 1.8, "timeout": 40},   "sight": false to arrive unseen
//   {"lookAt": "gm_wrench01", "timeout": 3},
//   {"tap": "gm_wrench01"},   turns to it (walks nearer when something hides it), taps its collider
//   {"typeCode": "FPS_textcode", "keys": "CodeKey{}"},  taps the key of each character shown
//   {"if": {"reachable": "gm_KeyRed"}, "then": [steps], "else": [steps]}   decided when reached:
//        "reachable" a complete navmesh path from the player, "object" an active object
//   {"input": [{"at": 0, "joystick": [0, 1]}, {"at": 1, "joystick": [0, 0]}]},
//   {"log": "the vent is open"}
// ]}
// "timeout" (seconds of real time) bounds every step that waits for something; an expectation
// without one is checked for up to kDefaultTimeout. "input" plays input-script steps (the
// format of ui/InputScript.h, times from the step's start) and goes on when they are done.
// A document without "route" is an input script and plays as one (Load tells which).
//
// The player is "FPSController"; walking re-plans its path twice a second from where the
// player stands, steers the stick towards the next corner relative to the body's facing and
// turns the body towards it through the look area (a shut door that stops it gets a tap, as
// a player opens it), and ends when the straight distance
// between the two origins is within the radius (the distance the tap protocol measures).
// A failure logs one error line "autoplay: <route> step N (<kind> ...): <why>", stops the route
// and asks the application to quit; failed() tells the app to exit non-zero.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EngineSystem.h"
#include "core/Ref.h"
#include "math/Vec.h"
#include "nav/NavMeshPath.h"
#include "ui/ScriptedInput.h"

namespace dh {
class GameObject;
class InputScript;
class World;
}  // namespace dh

namespace duskhouse {

class AutoplayRoute : public dh::EngineSystem {
 public:
  using Json = nlohmann::json;

  static constexpr float kDefaultTimeout = 5;      // seconds an expectation may take
  static constexpr float kWalkTimeout = 60;        // seconds a walk may take
  static constexpr float kTapTimeout = 15;         // seconds to face it (and come nearer)
  static constexpr float kDefaultRadius = 1.5f;    // metres, walk arrival
  static constexpr float kReplanInterval = 0.5f;   // seconds between path queries
  static constexpr float kCornerReached = 0.35f;   // metres (horizontal): a corner reached
  static constexpr float kCornerPassed = 0.9f;     // metres: near enough once it is behind
  static constexpr float kCornerAside = 0.55f;     // metres off the next leg's line at most
  static constexpr float kMaxTurnPerFrame = 8;     // degrees of look per frame
  static constexpr float kLookTolerance = 2.5f;    // degrees, lookAt done
  static constexpr float kLookHold = 0.4f;        // seconds the look finger stays down at least
  static constexpr float kApproachRadius = 1.6f;  // metres: a tap with its view blocked walks this near
  static constexpr int kSightFrames = 8;           // frames in sight before a walk arrives
  static constexpr float kDoorCheckSeconds = 0.6f;  // no progress this long: a door ahead?
  static constexpr int kMaxDoorTaps = 10;           // per walk (a locked one takes two)
  static constexpr float kSidestepAfter = 1.2f;     // no progress this long: step aside
  static constexpr float kSidestepSeconds = 0.7f;
  static constexpr float kOffMeshReach = 2.5f;     // metres to look for the mesh from off it
  static constexpr float kStuckSeconds = 6;        // no progress this long: re-plan, then fail
  static constexpr float kViewSearchAfter = 1.0f;  // near but hidden this long: find a view
  static constexpr float kViewReached = 0.4f;      // metres (horizontal): at the viewpoint
  static constexpr int kMaxDetours = 4;            // per walk, round things off the navmesh
  static constexpr int kMaxViewSearches = 3;       // per walk
  static constexpr const char* kPlayerName = "FPSController";
  static constexpr const char* kLookAreaName = "TouchField";
  static constexpr const char* kSaveRecord = "save.txt";

  explicit AutoplayRoute(dh::World& world);
  ~AutoplayRoute() override;

  // True when `doc` is a route (has "route"); an input script is not.
  static bool IsRoute(const Json& doc);
  // Replaces the route; false (one error line) when the document or a step is malformed.
  bool Load(const Json& doc, std::string_view source);
  bool LoadFile(const std::string& path);

  // One frame of the route; Render calls it at the end of each frame, so what it feeds takes
  // effect in the next frame, as a phone's touches do.
  void Advance();
  void Render(dh::World&) override { Advance(); }

  bool finished() const { return finished_; }  // every step passed
  // The process's exit code for this route: 0 once every step passed; 1 when a step failed or
  // the run ended (quit, frame or time limit) before the route did.
  int exitCode() const { return finished_ && !failed_ ? 0 : 1; }
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }  // the error line, when failed
  const std::string& name() const { return name_; }
  size_t stepCount() const { return steps_.size(); }
  size_t currentStep() const { return index_; }
  // Whether to ask the application to quit when the route ends (default yes).
  void SetQuitAtEnd(bool quit) { quitAtEnd_ = quit; }

 private:
  enum class Kind { Wait, Expect, TapUi, WalkTo, LookAt, Tap, Input, Log, TypeCode, If };
  struct Step {
    Kind kind = Kind::Wait;
    Json written;           // the step as written
    std::string target;  // object or UI name
    float seconds = 0;   // wait
    float timeout = kDefaultTimeout;
    float radius = kDefaultRadius;
    bool sight = true;  // walk: arrive only with the object in sight
  };

  bool ParseStep(const Json& j, size_t index, Step& out, std::string& error) const;
  // Runs the current step for this frame: true when it is done.
  bool RunStep(Step& step);
  bool CheckExpect(const Step& step, std::string& got);
  bool Walk(Step& step);
  // Turns the view a little towards `point`; true when it looks there within tolerance.
  bool TurnTowards(dh::Vec3 point, bool pitchToo);
  bool TapObject(Step& step);
  dh::Vec3 AimPoint(const dh::GameObject& target) const;
  // Points of its collider a tap may land on: the middle first, then towards the corners of a
  // box (a plank fallen across a pickup leaves some of it in view).
  int AimPoints(const dh::GameObject& target, dh::Vec3* out, int max) const;
  // The first of those seen from `eye` (the player's body never blocks); false if none is.
  bool SeenFrom(dh::Vec3 eye, const dh::GameObject& target, dh::Vec3& point) const;
  bool InSight(const dh::GameObject& target) const;
  // A point on the navmesh within `radius` of it from which some of it is in sight, the one
  // nearest to walk to; false when there is none.
  bool FindViewpoint(const dh::GameObject& target, float radius, dh::Vec3& out);
  // What stands between the eye and it, or null.
  dh::GameObject* SightBlocker(const dh::GameObject& target) const;
  // Taps the shut door (Door or DoorCode) within 2 m along `heading`; false when none.
  bool TapDoorAhead(dh::Vec3 heading);
  std::string WhatIsAhead(dh::Vec3 from) const;
  // A point on the mesh past the end of the movable thing (not part of the navmesh) that
  // stands in the way to the next corner, reached in a straight line; false if none.
  bool FindDetour(dh::Vec3 from, dh::Vec3& out);
  void Fail(std::string_view why);
  std::string Describe(const Step& step) const;
  double Now() const;
  dh::GameObject* Player();

  // The look finger: pressed on the look area, slid by `px`; lifted and pressed again near
  // the edge of the screen.
  void Look(dh::Vec2 px);
  void ReleaseLook();
  void SetStick(dh::Vec2 v);
  bool FreeLookPoint(dh::Vec2& out) const;

  dh::World& world_;
  dh::ScriptedInput input_;
  std::unique_ptr<dh::InputScript> script_;
  std::string name_;
  std::string source_;
  std::vector<Step> steps_;
  size_t index_ = 0;
  bool stepStarted_ = false;
  double stepStart_ = 0;
  bool finished_ = false;
  bool failed_ = false;
  bool quitAtEnd_ = true;
  std::string failure_;

  dh::Ref<dh::GameObject> player_;
  dh::Ref<dh::GameObject> target_;
  dh::NavMeshPath path_;
  std::vector<dh::Vec3> corners_;  // the walk's path, or a straight line when off the mesh
  dh::Vec3 nextCorner_;
  size_t corner_ = 1;
  double lastPlan_ = -1;
  double lastProgress_ = 0;
  float bestDistance_ = 0;
  dh::Vec3 cornerAhead_;       // the corner walked to, and the nearest the player came to it
  float bestToCorner_ = 1e9f;
  int replansWhenStuck_ = 0;
  double hiddenSince_ = -1;     // near it but without sight since then; < 0 while in sight
  bool viewSearched_ = false;   // a viewpoint has been looked for in this walk
  bool hasViewpoint_ = false;   // and walked to instead of the object itself
  dh::Vec3 viewpoint_;
  bool hasDetour_ = false;      // round something in the way first
  dh::Vec3 detour_;
  int detours_ = 0;
  int viewSearches_ = 0;
  float approachRadius_ = kApproachRadius;  // a tap's walk to a view of it
  int tapPhase_ = 0;
  int sightFrames_ = 0;
  int doorTaps_ = 0;
  double sidestepUntil_ = -1e9;
  double lastSidestep_ = -1e9;
  float sidestepSign_ = -1;
  double lastDoorTap_ = -1e9;
  int lookTouch_ = -1;
  double lookPressedAt_ = 0;
  bool lookReleasePending_ = false;
  dh::Vec2 lookPos_;
  dh::Vec2 lookStart_;
  dh::Vec2 stick_;
};

}  // namespace duskhouse
