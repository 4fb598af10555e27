// The build list of scenes and the request to change scene. A request takes effect at the
// start of the next frame (World::step applies it), so the frame that asked runs to its end
// with the old scene intact.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace dh {

using Json = nlohmann::json;

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();
  // Reads assets/scenes/build.json (a list of scene names) and indexes the scene files.
  void SetRoot(const std::string& scenesDir);
  void SetBuildList(std::vector<std::string> names);
  // Registers a scene held in memory (tests); it joins the build list if not already there.
  void AddScene(std::string_view name, Json scene);

  const std::vector<std::string>& buildList() const { return build_; }
  int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
  int IndexOf(std::string_view name) const;  // -1 when not in the build list

  // Requests a change of scene. An unknown name or index logs one line and changes nothing.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);

  const std::string& activeSceneName() const { return active_; }
  int activeSceneBuildIndex() const { return IndexOf(active_); }
  bool hasPending() const { return pending_; }
  const std::string& pendingName() const { return pendingName_; }
  // How many scenes have been loaded so far (tests count loads).
  int loadCount() const { return loadCount_; }

  // The scene's data (null after one error line when the file is missing or bad). A scene read
  // from its file is kept until the World has built it (the next load of it reads the file
  // again), so the pointer lasts until the next scene load; scenes added with AddScene stay.
  const Json* SceneData(std::string_view name);
  // Drops the parsed data of a scene read from its file (the World calls it once the scene's
  // objects are built: a level's data is megabytes of nodes that nothing reads afterwards).
  void ReleaseFileScene(std::string_view name);

 private:
  friend class World;
  std::string scenesDir_;
  std::vector<std::string> build_;
  std::map<std::string, std::unique_ptr<Json>, std::less<>> scenes_;
  std::vector<std::string> fromFiles_;  // names in scenes_ read from files
  std::string active_;
  std::string pendingName_;
  bool pending_ = false;
  int loadCount_ = 0;
};

}  // namespace dh
