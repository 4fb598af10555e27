// Prefabs by resource path: assets/resources/PATH.json. Paths resolve case-insensitively
// ("Sound/doorOpen" and "sound/doorOpen" are the same resource). Parsed files are cached.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace dh {

using Json = nlohmann::json;

class Resources {
 public:
  Resources();
  ~Resources();
  // Indexes every .json under `dir` (recursively). A missing folder is an empty index.
  void SetRoot(const std::string& dir);
  // Registers an in-memory prefab (tests, generated resources); replaces a file of that path.
  void Add(std::string_view path, Json prefab);

  bool Exists(std::string_view path) const;
  // The parsed prefab, or null after logging one error line (missing file or bad JSON).
  const Json* Load(std::string_view path);
  // Every known resource path, as written on disk (without ".json").
  std::vector<std::string> AllPaths() const;

 private:
  static std::string Key(std::string_view path);
  std::map<std::string, std::string> files_;  // key -> file on disk
  std::map<std::string, std::string> display_;  // key -> path as written
  std::map<std::string, std::unique_ptr<Json>> cache_;
};

}  // namespace dh
