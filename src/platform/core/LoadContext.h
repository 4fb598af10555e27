// State of one load of scene or prefab data: where we are (for error lines), and the object
// references waiting for every object of the load to exist.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dh {

class World;
class GameObject;

class LoadContext {
 public:
  LoadContext(World& world, std::string source) : world_(world), source_(std::move(source)) {}

  World& world() const { return world_; }
  const std::string& source() const { return source_; }

  // Reports bad data as "<file>: object '<path>': key '<key>': <what>".
  void Error(std::string_view what);
  int errorCount() const { return errors_; }
  const std::vector<std::string>& errors() const { return messages_; }

  // Where in the data the loader is; kept up to date by the loader.
  std::string objectPath;
  std::string key;

  // A path to resolve once every object of this load exists. In a scene the path starts at a
  // root object ("Canvas/Panel"); in a prefab it is relative to the prefab's root ("." is the
  // root itself). `assign` receives null for "" and for paths that do not resolve (those are
  // also reported).
  void DeferRef(std::string path, std::function<void(GameObject*)> assign);

  // Set by the loader.
  std::vector<GameObject*> roots;  // scene roots, or the single prefab root
  bool prefab = false;
  void ResolveRefs();

 private:
  struct Pending {
    std::string path;
    std::string objectPath;
    std::string key;
    std::function<void(GameObject*)> assign;
  };
  GameObject* Resolve(std::string_view path) const;
  World& world_;
  std::string source_;
  int errors_ = 0;
  std::vector<std::string> messages_;
  std::vector<Pending> pending_;
};

}  // namespace dh
