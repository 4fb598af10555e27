/*
 * Keeps the ordered list of loadable scenes, the pending request to change scene, and the scene
 * data parsed so far. LoadScene only records a name; the World later picks it up, fetches the data
 * through SceneData, builds the objects and calls ReleaseFileScene. scenes_ holds both in-memory
 * and file scenes, and fromFiles_ marks the ones that may be dropped after a build.
 */
#include "core/SceneManager.h"

#include <algorithm>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/JsonReader.h"
#include "core/Log.h"

namespace dh {

namespace fs = std::filesystem;

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

void SceneManager::SetRoot(const std::string& dir) {
  scenesDir_ = dir;
  JsonRead r = JsonReader::ReadFile(dir + "/build.json");
  // A missing build.json is not an error: the build list stays as it was, and nothing is logged.
  if (r.file == FileStatus::NotFound) return;
  if (!r.ok()) {
    Log::Error("scenes: " + r.error + "; no scene list");
    return;
  }
  const Json& j = r.value;
  if (!j.is_array()) {
    Log::Error("scenes: " + Log::Printable(dir) + "/build.json must be a list of scene names");
    return;
  }
  std::vector<std::string> names;
  for (const Json& e : j)
    if (e.is_string()) names.push_back(e.get<std::string>());
  SetBuildList(std::move(names));
}

void SceneManager::SetBuildList(std::vector<std::string> names) { build_ = std::move(names); }

void SceneManager::AddScene(std::string_view name, Json scene) {
  scenes_[std::string(name)] = std::make_unique<Json>(std::move(scene));
  // If this name was read from a file earlier, it must lose that mark, or ReleaseFileScene would
  // throw the in-memory scene away.
  fromFiles_.erase(std::remove(fromFiles_.begin(), fromFiles_.end(), name), fromFiles_.end());
  if (IndexOf(name) < 0) build_.emplace_back(name);
}

int SceneManager::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i] == name) return static_cast<int>(i);
  return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (IndexOf(name) < 0) {
    Log::Error("LoadScene: no scene named '" + std::string(name) + "' in the build list; staying in '" + active_ + "'");
    return false;
  }
  // A second request before the World applies the first overwrites it, so the last one wins.
  pendingName_ = std::string(name);
  pending_ = true;
  return true;
}

bool SceneManager::LoadScene(int index) {
  if (index < 0 || index >= sceneCountInBuildSettings()) {
    Log::Error("LoadScene: build index " + std::to_string(index) + " is outside the build list (" +
               std::to_string(build_.size()) + " scenes)");
    return false;
  }
  return LoadScene(build_[static_cast<size_t>(index)]);
}

// Does not consult the build list; LoadScene has done that for requested names. A failure caches
// nothing, so a later call reads the file again.
const Json* SceneManager::SceneData(std::string_view name) {
  if (auto it = scenes_.find(name); it != scenes_.end()) return it->second.get();
  if (name.empty()) return nullptr;
  std::string file = scenesDir_ + "/" + std::string(name) + ".json";
  JsonRead r = JsonReader::ReadFile(file);
  if (!r.ok()) {
    Log::Error("scenes: " + r.error);
    return nullptr;
  }
  Json j = std::move(r.value);
  if (!j.is_object()) {
    Log::Error("scenes: " + Log::Printable(file) + " is not a valid scene (JSON object expected)");
    return nullptr;
  }
  auto& slot = scenes_[std::string(name)];
  slot = std::make_unique<Json>(std::move(j));
  fromFiles_.emplace_back(name);
  return slot.get();
}

// Scenes from AddScene are not in fromFiles_, so they return early here and stay loaded.
void SceneManager::ReleaseFileScene(std::string_view name) {
  auto f = std::find(fromFiles_.begin(), fromFiles_.end(), name);
  if (f == fromFiles_.end()) return;
  fromFiles_.erase(f);
  if (auto it = scenes_.find(name); it != scenes_.end()) scenes_.erase(it);
}

}  // namespace dh
