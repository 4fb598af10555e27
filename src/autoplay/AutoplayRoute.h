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
// without one is checked for up to RouteStep::kDefaultTimeout. "input" plays input-script steps (the
// format of ui/InputScript.h, times from the step's start) and goes on when they are done.
// A document without "route" is an input script and plays as one (Load tells which).
//
// The player is "FPSController"; RouteWalker.h says how it walks, looks and taps,
// RouteFormat.h reads the steps and RouteChecks.h checks the expectations.
// A failure logs one error line "autoplay: <route> step N (<kind> ...): <why>", stops the route
// and asks the application to quit; failed() tells the app to exit non-zero.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/RouteFormat.h"
#include "autoplay/RouteWalker.h"
#include "core/EngineSystem.h"

namespace dh {
class InputScript;
class World;
}  // namespace dh

namespace duskhouse {

class AutoplayRoute : public dh::EngineSystem {
 public:
  using Json = nlohmann::json;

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
  using Step = RouteStep;
  using Kind = RouteStep::Kind;

  // Runs the current step for this frame: true when it is done.
  bool RunStep(Step& step);
  // After a call into the walker: its failure, if any, becomes the route's.
  bool Walker(bool done);
  void Fail(std::string_view why);

  dh::World& world_;
  RouteWalker walker_;
  std::unique_ptr<dh::InputScript> script_;
  std::string name_;
  std::string source_;
  std::vector<Step> steps_;
  size_t index_ = 0;
  bool stepStarted_ = false;
  double stepStart_ = 0;
  bool inputLoaded_ = false;  // an input step has handed its script over
  bool finished_ = false;
  bool failed_ = false;
  bool quitAtEnd_ = true;
  std::string failure_;
};

}  // namespace duskhouse
