// Builds objects from scene and prefab data.
//
// An object is {"name", "tag", "layer", "active", "static", "position", "rotation" (Euler
// degrees), "scale", "components": [{"type": Class, field: value, ...}], "children": [...]}.
// {"prefab": "UI/infobox", ...} builds that resource and then applies the rest as overrides:
// components of a type already on the object get their fields set, other types are added;
// children whose name matches an existing child override it, others are added.
// A scene file is {"objects": [...], "settings": {...}}.
//
// Everything of one load is created first, references are resolved, and only then are the
// new objects awoken and enabled, so Awake can find every object of its own load.
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace dh {

using Json = nlohmann::json;
class World;
class GameObject;
class Transform;
class LoadContext;

class SceneLoader {
 public:
  explicit SceneLoader(World& world) : world_(world) {}

  // Builds every object of a scene file; returns the number of errors (each already logged).
  int BuildScene(const Json& scene, std::string_view source, std::vector<GameObject*>& roots);
  // Builds one object (prefab or object data) under `parent`; null when nothing was built.
  GameObject* BuildPrefab(std::string_view resourcePath, Transform* parent, LoadContext* outer);
  GameObject* BuildData(const Json& objectData, std::string_view source, Transform* parent, int* errors = nullptr);

  // Loads data without running any component code, then removes it; returns the errors.
  static int Validate(World& world, const Json& data, std::string_view source, bool isScene);

 private:
  GameObject* BuildObject(const Json& data, LoadContext& ctx, Transform* parent);
  void Apply(GameObject& go, const Json& data, LoadContext& ctx, bool isNew);
  void ApplyComponents(GameObject& go, const Json& list, LoadContext& ctx, bool isNew);
  World& world_;
  int depth_ = 0;
  // Real scenes are a few levels deep; a file nested thousands deep would overflow the stack.
  static constexpr int kMaxNesting = 64;
  int nesting_ = 0;
};

}  // namespace dh
