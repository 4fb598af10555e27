/*
 * Turns a parsed JSON document into a list of steps and refuses the whole document at its first
 * malformed step. Read checks the outer shape and hands each entry to ReadStep, which settles the
 * kind, checks the values and calls itself for the branches of an "if". No state is kept between
 * calls: results and error text come back through the reference parameters, and each level puts
 * the place of the fault in front of the text. The remaining functions word steps and figures for
 * log lines.
 */
#include "autoplay/RouteFormat.h"

#include <cstdio>
#include <utility>

#include "autoplay/RouteChecks.h"
#include "core/Log.h"
#include "core/Registry.h"

namespace duskhouse {

using Kind = RouteStep::Kind;
using Json = nlohmann::json;

namespace {

// Indexed by the enum's value, so the table must keep the order of RouteStep::Kind: TypeCode is 8
// and names[8] is "typeCode". A kind added without a name at the same position would read the
// wrong entry or run past the end.
const char* KindName(Kind k) {
  static const char* names[] = {"wait", "expect", "tapUi", "walkTo", "lookAt", "tap", "input",
                                "log", "typeCode", "if"};
  return names[static_cast<int>(k)];
}

}  // namespace

bool RouteFormat::IsRoute(const Json& doc) { return doc.is_object() && doc.contains("route"); }

// An empty "steps" list is accepted and gives true with no steps. The name is stored before the
// steps are read, so after a bad step it has already changed although the list is empty.
bool RouteFormat::Read(const Json& doc, std::string_view source, std::string& name,
                       std::vector<RouteStep>& steps) {
  // Cleared before the first check, so that the early return leaves no steps of an earlier route
  // behind.
  steps.clear();
  if (!IsRoute(doc) || !doc["route"].is_string() || !doc.contains("steps") ||
      !doc["steps"].is_array()) {
    dh::Log::Error("autoplay: '" + std::string(source) +
                   "' is not a route ({\"route\": name, \"steps\": [...]})");
    return false;
  }
  name = doc["route"].get<std::string>();
  const Json& list = doc["steps"];
  steps.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    RouteStep s;
    std::string error;
    if (!ReadStep(list[i], s, error)) {
      // A route that cannot be read whole is not played at all: half a route proves nothing.
      dh::Log::Error("autoplay: " + std::string(source) + " step " + std::to_string(i + 1) +
                     ": " + error);
      steps.clear();
      return false;
    }
    steps.push_back(std::move(s));
  }
  return true;
}

// Expects a freshly made step, since whatever the JSON leaves out keeps its default; on false the
// step may be half filled. Keys are tested in a fixed order and the first match decides: a step
// with both "wait" and "tap" is a wait, and its "tap" is not looked at.
bool RouteFormat::ReadStep(const Json& j, RouteStep& s, std::string& error) {
  if (!j.is_object()) {
    error = "a step is an object";
    return false;
  }
  // Kept whole because the contents of "expect", "input", "if", "log" and "keys" are checked at
  // most and get no field of their own.
  s.written = j;
  if (j.contains("timeout")) {
    if (!j["timeout"].is_number() || j["timeout"].get<float>() < 0) {
      error = "\"timeout\" must be a number of seconds >= 0";
      return false;
    }
    s.timeout = j["timeout"].get<float>();
  }
  // Call it only once the key is known to be there: operator[] on a const JSON object must not be
  // given a missing key.
  auto name = [&](const char* key) {
    if (!j[key].is_string() || j[key].get<std::string>().empty()) {
      error = std::string("\"") + key + "\" names an object";
      return false;
    }
    s.target = j[key].get<std::string>();
    return true;
  };
  if (j.contains("wait")) {
    s.kind = Kind::Wait;
    if (!j["wait"].is_number() || j["wait"].get<float>() < 0) {
      error = "\"wait\" is a number of seconds >= 0";
      return false;
    }
    s.seconds = j["wait"].get<float>();
    return true;
  }
  if (j.contains("expect")) {
    s.kind = Kind::Expect;
    const Json& e = j["expect"];
    if (!e.is_object()) {
      error = "\"expect\" is an object";
      return false;
    }
    if (e.contains("scene") || e.contains("object") || e.contains("absent")) {
      const char* key = e.contains("scene") ? "scene" : e.contains("object") ? "object" : "absent";
      if (!e[key].is_string()) {
        error = std::string("expect \"") + key + "\" is a name";
        return false;
      }
      return true;
    }
    if (e.contains("field")) {
      // Anything but text becomes "", which has no dot and so fails the same test as a badly
      // written name. "Door.Open" has its dot at 4 and passes; ".Open" (dot at 0) and "Door."
      // (nothing after the dot) do not.
      const std::string f = e["field"].is_string() ? e["field"].get<std::string>() : "";
      const size_t dot = f.find('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == f.size() || !e.contains("on") ||
          !e["on"].is_string() || !e.contains("equals")) {
        error = "expect field: {\"field\": \"Component.field\", \"on\": object, \"equals\": v}";
        return false;
      }
      // Only the class is looked up here; neither the field's name nor the object in "on" is.
      if (!dh::Registry::Get().Find(f.substr(0, dot))) {
        error = "expect field: no component class '" + f.substr(0, dot) + "'";
        return false;
      }
      return true;
    }
    if (e.contains("global")) {
      // The value found is thrown away; only whether the field exists counts.
      nlohmann::json probe;
      if (!e["global"].is_string() || !e.contains("equals") ||
          !RouteChecks::Global(e["global"].get<std::string>(), probe)) {
        error = "expect global: {\"global\": a field of the shared game state, \"equals\": v}";
        return false;
      }
      return true;
    }
    if (e.contains("near")) {
      // Exactly one bound must be given: the == below refuses both and neither. With neither, it
      // also stops the test before e[bound] would read a missing key.
      const char* bound = e.contains("within") ? "within" : "beyond";
      if (!e["near"].is_string() || e.contains("within") == e.contains("beyond") ||
          !e[bound].is_number() || e[bound].get<float>() <= 0 ||
          (e.contains("of") && !e["of"].is_string())) {
        error =
            "expect near: {\"near\": object, \"within\" or \"beyond\": metres, \"of\": "
            "the player}";
        return false;
      }
      return true;
    }
    if (e.contains("saved")) {
      if (!e["saved"].is_string() || !e.contains("equals") ||
          !(e["equals"].is_number() || e["equals"].is_string()) ||
          (e.contains("record") && !e["record"].is_string())) {
        error = "expect saved: {\"saved\": key, \"record\": \"save.txt\", \"equals\": v}";
        return false;
      }
      return true;
    }
    if (e.contains("pref")) {
      // Stricter than "saved": 1 passes, but 1.5 and even 1.0 are refused, as JSON reads them as
      // floats.
      if (!e["pref"].is_string() || !e.contains("equals") ||
          !(e["equals"].is_number_integer() || e["equals"].is_string())) {
        error = "expect pref: {\"pref\": key, \"equals\": whole number or text}";
        return false;
      }
      return true;
    }
    error = "expect what? (scene, object, absent, field, global, near, pref, saved)";
    return false;
  }
  if (j.contains("tapUi")) {
    s.kind = Kind::TapUi;
    return name("tapUi");
  }
  if (j.contains("walkTo")) {
    s.kind = Kind::WalkTo;
    // The general timeout was read above, so the walk's longer default may only step in when the
    // route wrote none.
    if (!j.contains("timeout")) s.timeout = RouteStep::kWalkTimeout;
    if (j.contains("radius")) {
      if (!j["radius"].is_number() || j["radius"].get<float>() <= 0) {
        error = "\"radius\" is a distance > 0";
        return false;
      }
      s.radius = j["radius"].get<float>();
    }
    if (j.contains("sight")) {
      if (!j["sight"].is_boolean()) {
        error = "\"sight\" is true or false";
        return false;
      }
      s.sight = j["sight"].get<bool>();
    }
    return name("walkTo");
  }
  if (j.contains("lookAt")) {
    s.kind = Kind::LookAt;
    return name("lookAt");
  }
  if (j.contains("tap")) {
    s.kind = Kind::Tap;
    if (!j.contains("timeout")) s.timeout = RouteStep::kTapTimeout;
    return name("tap");
  }
  if (j.contains("input")) {
    s.kind = Kind::Input;
    if (!j["input"].is_array()) {
      error = "\"input\" is a list of input-script steps";
      return false;
    }
    return true;
  }
  if (j.contains("typeCode")) {
    s.kind = Kind::TypeCode;
    if (!j.contains("keys") || !j["keys"].is_string() ||
        j["keys"].get<std::string>().find("{}") == std::string::npos) {
      error = "typeCode: {\"typeCode\": object with the text, \"keys\": \"KeyName{}\"}";
      return false;
    }
    return name("typeCode");
  }
  if (j.contains("if")) {
    s.kind = Kind::If;
    const Json& c = j["if"];
    // One well-formed condition is enough, even if the other key is present with a wrong type.
    if (!c.is_object() || !((c.contains("reachable") && c["reachable"].is_string()) ||
                            (c.contains("object") && c["object"].is_string()))) {
      error = "if: {\"reachable\": object} or {\"object\": object}";
      return false;
    }
    // Either branch may be left out. Each inner step is read only for its errors and then dropped;
    // the branches live on as JSON in the step's written copy.
    for (const char* branch : {"then", "else"}) {
      if (!j.contains(branch)) continue;
      if (!j[branch].is_array()) {
        error = std::string("\"") + branch + "\" is a list of steps";
        return false;
      }
      for (size_t i = 0; i < j[branch].size(); ++i) {
        RouteStep inner;
        if (!ReadStep(j[branch][i], inner, error)) {
          // Prefixes pile up from the inside out, so a nested fault reads like "then step 2: else
          // step 1: ...", counted from 1.
          error = std::string(branch) + " step " + std::to_string(i + 1) + ": " + error;
          return false;
        }
      }
    }
    return true;
  }
  if (j.contains("log")) {
    s.kind = Kind::Log;
    return true;
  }
  error = "unknown step (wait, expect, tapUi, walkTo, lookAt, tap, typeCode, if, input, log)";
  return false;
}

// An Expect step must carry its "expect" key in the written copy, as ReadStep ensures; one built
// by hand without it would break the lookup here.
std::string RouteFormat::Describe(const RouteStep& step) {
  std::string what = KindName(step.kind);
  if (!step.target.empty()) what += " '" + step.target + "'";
  if (step.kind == Kind::Expect) what += " " + step.written["expect"].dump();
  return what;
}

std::string RouteFormat::Seconds(double s) {
  char buf[32];
  // A figure too long for the buffer is cut, still with its end mark, and never written past it.
  std::snprintf(buf, sizeof buf, "%.1f s", s);
  return buf;
}

std::string RouteFormat::Point(dh::Vec3 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

std::string RouteFormat::Metres(float m) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f m", m);
  return buf;
}

}  // namespace duskhouse
