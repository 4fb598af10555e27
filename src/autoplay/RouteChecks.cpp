/*
 * Answers one question for the route player: does an expectation hold in the world right now?
 * Holds picks the kind of check from the first key it recognises, reads the live value, and puts a
 * readable account of it in got for the failure message. Nothing here waits or retries; the caller
 * repeats the check on later frames. Game state and reflected fields are turned into JSON first,
 * so that SameValue can compare them with what the route wrote.
 */
#include "autoplay/RouteChecks.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "autoplay/RouteFormat.h"
#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Transform.h"
#include "core/World.h"
#include "state/VariblesGlobal.h"
#include "storage/PlayerPrefs.h"
#include "storage/SaveStore.h"

namespace duskhouse {

using dh::GameObject;
using dh::Vec3;
using Json = nlohmann::json;

namespace {

// How the route's lines write figures.
constexpr auto Metres = &RouteFormat::Metres;
constexpr auto Point = &RouteFormat::Point;

// Numbers compare with a little slack (floats written in a route read back from floats).
bool SameValue(const Json& a, const Json& b) {
  // The slack grows with the expected value b: about 0.0001 around 0, and about 0.01 around 100.
  if (a.is_number() && b.is_number())
    return std::fabs(a.get<double>() - b.get<double>()) <= 1e-4 * (1 + std::fabs(b.get<double>()));
  // Arrays are compared element by element so that vectors get the same slack; a plain == would
  // demand exact floats.
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameValue(a[i], b[i])) return false;
    return true;
  }
  // A bool is not a number in this JSON library, so a true field matches true but not 1.
  return a == b;
}

// Overload resolution on the field's C++ type picks one of these inside the macro in Global, so
// the field list needs no type switch.
Json ToJson(int32_t v) { return v; }
Json ToJson(float v) { return v; }
Json ToJson(bool v) { return v; }
Json ToJson(const std::string& v) { return v; }
Json ToJson(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

}  // namespace

// The field list expands into one name comparison per field, so a field added to that list can be
// read here without further code. An unknown name returns false and leaves out unchanged.
bool RouteChecks::Global(std::string_view name, Json& out) {
#define DH_READ_GLOBAL(type, field, start) \
  if (name == #field) {                    \
    out = ToJson(VariblesGlobal::field);   \
    return true;                           \
  }
  DH_VARIBLES_GLOBAL_FIELDS(DH_READ_GLOBAL)
#undef DH_READ_GLOBAL
  return false;
}

// Sets got before the result is known, so it is filled on success too and means something only
// when the check fails. Keys are tested in order, and an expectation holding none of the earlier
// ones is read as a field check.
bool RouteChecks::Holds(dh::World& world, const GameObject* player, const Json& e,
                        std::string& got) {
  if (e.contains("scene")) {
    got = "the scene is '" + world.scenes().activeSceneName() + "'";
    return world.scenes().activeSceneName() == e["scene"].get<std::string>();
  }
  if (e.contains("object")) {
    got = "no active object '" + e["object"].get<std::string>() + "' in '" +
          world.scenes().activeSceneName() + "'";
    return world.Find(e["object"].get<std::string>()) != nullptr;
  }
  if (e.contains("absent")) {
    got = "'" + e["absent"].get<std::string>() + "' is still there";
    return world.Find(e["absent"].get<std::string>()) == nullptr;
  }
  if (e.contains("global")) {
    // Stays null for an unknown name, which then shows in the message as "is null".
    Json value;
    Global(e["global"].get<std::string>(), value);
    got = e["global"].get<std::string>() + " is " + value.dump();
    return SameValue(value, e["equals"]);
  }
  if (e.contains("near")) {
    const std::string at = e["near"].get<std::string>();
    const std::string of = e.value("of", std::string(RouteFormat::kPlayerName));
    const GameObject* a = world.Find(at);
    // The player comes from the caller and may be null; other names are looked up among active
    // objects.
    const GameObject* b = of == RouteFormat::kPlayerName ? player : world.Find(of);
    if (!a || !b) {
      // Names the missing object, or the "near" one when both are missing.
      got = "no active object '" + (a ? of : at) + "'";
      return false;
    }
    const float d = Vec3::Distance(a->transform().position(), b->transform().position());
    got = "'" + of + "' is " + Metres(d) + " from it, at " + Point(b->transform().position());
    // The boundary belongs to "within": at exactly 3 metres, within 3 holds and beyond 3 does not.
    return e.contains("within") ? d <= e["within"].get<float>() : d > e["beyond"].get<float>();
  }
  if (e.contains("pref")) {
    const std::string key = e["pref"].get<std::string>();
    const dh::PlayerPrefs* prefs = world.Get<dh::PlayerPrefs>();
    if (!prefs) {
      got = "no preferences store";
      return false;
    }
    // Checked before reading, so an unsaved key fails even when the route expects 0 or empty text.
    if (!prefs->HasKey(key)) {
      got = "'" + key + "' is not saved";
      return false;
    }
    // The type of "equals" decides how the preference is read: as text for a string, otherwise as
    // a whole number compared exactly.
    if (e["equals"].is_string()) {
      const std::string v = prefs->GetString(key);
      got = "'" + key + "' is \"" + v + "\"";
      return v == e["equals"].get<std::string>();
    }
    const int v = prefs->GetInt(key);
    got = "'" + key + "' is " + std::to_string(v);
    return v == e["equals"].get<int>();
  }
  if (e.contains("saved")) {
    const std::string key = e["saved"].get<std::string>();
    const std::string record = e.value("record", std::string(kSaveRecord));
    dh::SaveStore* store = world.Get<dh::SaveStore>();
    std::string text;
    // The order matters: the store must exist and the record must open before the value is read
    // from it.
    if (!store || !store->OpenRead(record) || !store->ReadValueText(key, text)) {
      got = "'" + key + "' is not saved in '" + record + "'";
      return false;
    }
    got = "'" + key + "' is saved as " + text;
    if (e["equals"].is_string()) return text == e["equals"].get<std::string>();
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text must parse as a number: "12" is accepted, while "12a" stops at the letter and
    // fails.
    return end && *end == 0 && SameValue(Json(v), e["equals"]);
  }
  // A reflected field of a component on a named object.
  const std::string written = e["field"].get<std::string>();
  // Splits at the first dot: "Splansh2024.m_index" gives the component class Splansh2024 and the
  // field m_index.
  const size_t dot = written.find('.');
  const std::string cls = written.substr(0, dot), fieldName = written.substr(dot + 1);
  const std::string on = e["on"].get<std::string>();
  GameObject* go = world.Find(on);
  // Inactive objects count here, unlike in the "object" check, but an active one of the same name
  // is preferred.
  if (!go) go = world.FindIncludingInactive(on);
  if (!go) {
    got = "no object '" + on + "'";
    return false;
  }
  const dh::Component* c = go->GetComponent(cls);
  if (!c) {
    got = "'" + on + "' has no " + cls;
    return false;
  }
  const dh::FieldInfo* field = c->type().FindField(fieldName);
  if (!field) {
    got = cls + " has no field '" + fieldName + "'";
    return false;
  }
  // A reflected field may have no getter, and calling an empty one would fail, so this is reported
  // as a failed check.
  if (!field->get) {
    got = cls + "." + fieldName + " has no plain value to read back";
    return false;
  }
  const Json value = field->get(*c);
  got = written + " is " + value.dump();
  return SameValue(value, e["equals"]);
}

}  // namespace duskhouse
