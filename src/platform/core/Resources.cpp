/*
 * Maps case-folded prefab paths to parsed JSON. SetRoot walks a folder and records which file each
 * key stands for; Load parses a file on first request and keeps the result, so later loads of that
 * key return the same pointer. Prefabs given to Add go straight into the cache, which Load
 * consults before the file index. A returned pointer stays valid until SetRoot clears the cache or
 * Add replaces that key.
 */
#include "core/Resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/JsonReader.h"
#include "core/Log.h"

namespace dh {

namespace fs = std::filesystem;

Resources::Resources() = default;
Resources::~Resources() = default;

// Lower-cases and drops one trailing ".json", so "UI/InfoBox.json" and "ui/infobox" both become
// "ui/infobox".
std::string Resources::Key(std::string_view path) {
  std::string k(path);
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (k.size() > 5 && k.compare(k.size() - 5, 5, ".json") == 0) k.resize(k.size() - 5);
  return k;
}

void Resources::SetRoot(const std::string& dir) {
  files_.clear();
  display_.clear();
  cache_.clear();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::string rel = fs::relative(it->path(), dir).generic_string();
    rel.resize(rel.size() - 5);
    std::string key = Key(rel);
    if (files_.count(key)) Log::Error("resources: '" + rel + "' and '" + display_[key] + "' differ only in letter case; using the first");
    else {
      files_[key] = it->path().string();
      display_[key] = rel;
    }
  }
}

void Resources::Add(std::string_view path, Json prefab) {
  std::string key = Key(path);
  display_[key] = std::string(path);
  // The key now belongs to the in-memory prefab alone; assigning the cache slot below frees any
  // prefab held there before.
  files_.erase(key);
  cache_[key] = std::make_unique<Json>(std::move(prefab));
}

bool Resources::Exists(std::string_view path) const {
  std::string key = Key(path);
  return files_.count(key) > 0 || cache_.count(key) > 0;
}

const Json* Resources::Load(std::string_view path) {
  std::string key = Key(path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();
  auto f = files_.find(key);
  if (f == files_.end()) {
    Log::Error("resources: no resource '" + std::string(path) + "' (looked for resources/" + std::string(path) + ".json)");
    return nullptr;
  }
  // A failed read stores nothing, so the next Load of this path tries the file again and logs
  // again.
  JsonRead r = JsonReader::ReadFile(f->second);
  if (!r.ok()) {
    Log::Error("resources: " + r.error);
    return nullptr;
  }
  Json j = std::move(r.value);
  auto& slot = cache_[key];
  slot = std::make_unique<Json>(std::move(j));
  return slot.get();
}

std::vector<std::string> Resources::AllPaths() const {
  std::vector<std::string> out;
  for (const auto& [key, shown] : display_) out.push_back(shown);
  return out;
}

}  // namespace dh
