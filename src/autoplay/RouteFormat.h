// The route format (AutoplayRoute.h shows a whole route): reading a document into steps, with
// the names a step gives checked where they can be at once (a component class, a field of the
// shared game state), and the words a route's log lines use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "math/Vec.h"

namespace duskhouse {

// One step as read: its kind, the step as written and what the kinds that need them take.
struct RouteStep {
  enum class Kind { Wait, Expect, TapUi, WalkTo, LookAt, Tap, Input, Log, TypeCode, If };
  static constexpr float kDefaultTimeout = 5;    // seconds an expectation may take
  static constexpr float kWalkTimeout = 60;      // seconds a walk may take
  static constexpr float kTapTimeout = 15;       // seconds to face it (and come nearer)
  static constexpr float kDefaultRadius = 1.5f;  // metres, walk arrival

  Kind kind = Kind::Wait;
  nlohmann::json written;  // the step as written
  std::string target;      // object or UI name
  float seconds = 0;       // wait
  float timeout = kDefaultTimeout;
  float radius = kDefaultRadius;
  bool sight = true;  // walk: arrive only with the object in sight
};

class RouteFormat {
 public:
  using Json = nlohmann::json;

  static constexpr const char* kPlayerName = "FPSController";  // whom a route walks

  // True when `doc` is a route (has "route"); an input script is not.
  static bool IsRoute(const Json& doc);
  // The route's name and steps; false (one error line naming `source` and the step) when the
  // document or a step is malformed, and then `steps` is empty: half a route proves nothing.
  static bool Read(const Json& doc, std::string_view source, std::string& name,
                   std::vector<RouteStep>& steps);
  // One step (an "if" reads its branches too, to refuse a bad one early); false with `error`.
  static bool ReadStep(const Json& j, RouteStep& out, std::string& error);

  // The step as a log line names it: its kind, target and, for an expectation, what it expects.
  static std::string Describe(const RouteStep& step);
  static std::string Seconds(double s);  // "2.5 s"
  static std::string Metres(float m);    // "1.25 m"
  static std::string Point(dh::Vec3 p);  // "(1.00, 0.00, -2.50)"
};

}  // namespace duskhouse
