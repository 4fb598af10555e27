#include "menus/SaveLoadG.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "state/VariblesGlobal.h"
#include "storage/SaveStore.h"

namespace duskhouse {

using dh::Log;
using dh::SaveStore;
using dh::World;

DH_REFLECT(SaveLoadG) {
  t.StaticReset(&SaveLoadG::ResetForTests);
  t.Op("SaveData", static_cast<void (SaveLoadG::*)()>(&SaveLoadG::SaveData))
      .Op("LoadData", static_cast<void (SaveLoadG::*)()>(&SaveLoadG::LoadData));
}

const char* const SaveLoadG::kKeys[kKeyCount] = {"Sensitivity",  "Level",        "Achievement1",
                                                 "Achievement2", "Achievement3", "Achievement4"};

namespace {

// Damaged values already reported in this process ("key=text"), so that a record loaded at
// every start of the consent screen does not repeat the same line.
std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}

bool ParseWhole(std::string_view text, int32_t& out) {
  int32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  out = v;
  return true;
}

bool ParseDecimal(std::string_view text, float& out) {
  float v = 0;
  auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // "nan" and "inf" parse, but a look speed that is not a number would freeze or spin the view.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v))
    return false;
  out = v;
  return true;
}

void ReportDamaged(std::string_view key, const std::string& text, const char* wanted,
                   const std::string& kept) {
  std::string id = std::string(key) + "=" + text;
  if (!Reported().insert(id).second) return;
  Log::Error("Save \"" + std::string(SaveLoadG::kRecord) + "\": \"" + std::string(key) +
             "\" holds \"" + Log::Printable(Log::Quote(text)) + "\", which is not " + wanted + "; kept " + kept +
             " and loaded the other keys (the next save replaces the damaged value)");
}

// A value from the disk brought into the range play can use; one line when it was outside.
template <class T>
T InRange(std::string_view key, const std::string& text, T value, T lo, T hi, const std::string& range) {
  if (value >= lo && value <= hi) return value;
  const T kept = value < lo ? lo : hi;
  std::string id = std::string(key) + "=" + text;
  if (Reported().insert(id).second)
    Log::Error("Save \"" + std::string(SaveLoadG::kRecord) + "\": \"" + std::string(key) + "\" holds " +
               Log::Printable(Log::Quote(text)) + ", outside " + range + "; using " +
               (std::is_same_v<T, float> ? dh::JsonFile::FloatText(static_cast<float>(kept)) : std::to_string(kept)));
  return kept;
}

// What each key may hold: the sensitivity as the settings panel steps it, the level marker as
// the escapes set it, and the achievement flags.
constexpr float kMinSensitivity = 0.05f;
constexpr float kMaxSensitivity = 3.0f;
constexpr int32_t kMaxLevel = 3;

// Reads one key into its field. The field keeps its value when the key is absent (the store
// logs that) or does not parse.
bool LoadFloat(const SaveStore& store, const char* key, float& field) {
  std::string text;
  if (!store.ReadValueText(key, text)) return false;
  float v = 0;
  if (ParseDecimal(text, v)) {
    field = InRange(key, text, v, kMinSensitivity, kMaxSensitivity, "0.05 to 3");
    return true;
  }
  ReportDamaged(key, text, "a decimal number", dh::JsonFile::FloatText(field));
  return false;
}

bool LoadInt(const SaveStore& store, const char* key, int32_t& field, int32_t hi) {
  std::string text;
  if (!store.ReadValueText(key, text)) return false;
  int32_t v = 0;
  if (ParseWhole(text, v)) {
    field = InRange<int32_t>(key, text, v, 0, hi, "0 to " + std::to_string(hi));
    return true;
  }
  ReportDamaged(key, text, "a whole number", std::to_string(field));
  return false;
}

}  // namespace

bool SaveLoadG::SaveData(World& world) {
  SaveStore* store = world.Get<SaveStore>();
  if (!store) return false;  // no storage in this world: progress lives in memory only
  if (!store->OpenWrite(kRecord)) return false;
  store->SetFloat(kKeys[0], VariblesGlobal::Sensitivity);
  store->SetInt(kKeys[1], VariblesGlobal::Level);
  store->SetInt(kKeys[2], VariblesGlobal::Achievement1);
  store->SetInt(kKeys[3], VariblesGlobal::Achievement2);
  store->SetInt(kKeys[4], VariblesGlobal::Achievement3);
  store->SetInt(kKeys[5], VariblesGlobal::Achievement4);
  return store->Commit();  // a failed commit is logged by the store; memory stays right
}

bool SaveLoadG::LoadData(World& world) {
  SaveStore* store = world.Get<SaveStore>();
  if (!store) return false;
  // A missing or unreadable record leaves every value as it is (the store logs an unreadable
  // one and sets it aside at the next save).
  if (!store->OpenRead(kRecord)) return false;
  // Every key is tried, whatever happened to the one before it.
  int loaded = 0;
  loaded += LoadFloat(*store, kKeys[0], VariblesGlobal::Sensitivity);
  loaded += LoadInt(*store, kKeys[1], VariblesGlobal::Level, kMaxLevel);
  loaded += LoadInt(*store, kKeys[2], VariblesGlobal::Achievement1, 1);
  loaded += LoadInt(*store, kKeys[3], VariblesGlobal::Achievement2, 1);
  loaded += LoadInt(*store, kKeys[4], VariblesGlobal::Achievement3, 1);
  loaded += LoadInt(*store, kKeys[5], VariblesGlobal::Achievement4, 1);
  if (loaded != kKeyCount) return false;  // leave the record as found until play saves
  SaveData(world);
  return true;
}

void SaveLoadG::SaveData() { SaveData(world()); }
void SaveLoadG::LoadData() { LoadData(world()); }

void SaveLoadG::Start() {
  SaveStore* store = world().Get<SaveStore>();
  if (!store) return;
  if (store->Exists(kRecord))
    LoadData(world());
  else
    SaveData(world());
}

void SaveLoadG::ResetForTests() { Reported().clear(); }

}  // namespace duskhouse
