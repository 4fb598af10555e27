#include "game/SceneLookupChecker.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "core/GameObject.h"
#include "core/Layers.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/Resources.h"
#include "core/SceneLoader.h"
#include "core/SceneManager.h"
#include "core/Transform.h"
#include "core/World.h"
#include "physics/Collider.h"

namespace duskhouse {

using dh::Component;
using dh::GameObject;
using dh::Json;
using dh::Lookup;
using dh::LookupKind;
using dh::TypeInfo;

// One component met in a load, with where it came from: "" for the scene's own objects
// (placed prefabs included), else the resource the scene instantiates at run time.
struct SceneLookupChecker::Placed {
  GameObject* object = nullptr;
  Component* component = nullptr;
  std::string origin;
};

struct SceneLookupChecker::Loaded {
  std::vector<Placed> components;
  std::vector<GameObject*> objects;
  std::set<std::string, std::less<>> activeNames;
  std::set<std::string, std::less<>> allNames;
  std::set<std::string, std::less<>> activeTags;
  std::vector<GameObject*> roots;  // to discard afterwards
};

namespace {

const char* KindText(const Lookup& l) {
  switch (l.kind) {
    case LookupKind::Object:
      if (l.flags & dh::kLookupCarried) return "object, carried over";
      return (l.flags & dh::kLookupInactiveToo) ? "object, active or not" : "object";
    case LookupKind::Child:
      return "child";
    case LookupKind::Tag:
      return "tag";
    case LookupKind::Resource:
      return "resource";
    case LookupKind::Scene:
      return "scene";
  }
  return "?";
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

// The names a lookup stands for on this component: its own name, or the texts of a field.
std::vector<std::string> NamesOf(const Lookup& l, const Component& c) {
  if (!(l.flags & dh::kLookupField)) return {std::string(l.name)};
  std::vector<std::string> names;
  for (const TypeInfo* t = &c.type(); t; t = t->base()) {
    const dh::FieldInfo* f = t->FindField(l.name);
    if (!f || !f->get) continue;
    const Json value = f->get(c);
    if (value.is_string()) {
      names.push_back(value.get<std::string>());
    } else if (value.is_array()) {
      for (const Json& v : value)
        if (v.is_string()) names.push_back(v.get<std::string>());
    }
    break;
  }
  // An empty text means the field was left unset: there is nothing to look up.
  names.erase(std::remove(names.begin(), names.end(), std::string()), names.end());
  return names;
}

// The tables of the component's class and of the classes it derives from: each states what
// its class looks up.
std::vector<const TypeInfo*> TablesOf(const Component& c) {
  std::vector<const TypeInfo*> out;
  for (const TypeInfo* t = &c.type(); t; t = t->base()) out.push_back(t);
  return out;
}

// A descendant of `go` named `name`, inactive ones included.
bool HasBelow(const GameObject& go, std::string_view name) {
  for (const dh::Transform* child : go.transform().children()) {
    if (child->gameObject().name() == name || HasBelow(child->gameObject(), name)) return true;
  }
  return false;
}

std::string Who(const GameObject& go, const Component& c, const std::string& origin) {
  std::string who = origin.empty() ? go.name() : origin + ":" + go.name();
  return who + "/" + c.type().name();
}

}  // namespace

SceneLookupChecker::SceneLookupChecker(dh::World& world) : world_(world) {}

void SceneLookupChecker::Collect(GameObject& go, const std::string& origin, Loaded& out) const {
  out.objects.push_back(&go);
  out.allNames.insert(go.name());
  if (go.activeInHierarchy()) {
    out.activeNames.insert(go.name());
    if (!go.tag().empty()) out.activeTags.insert(go.tag());
  }
  for (const auto& c : go.components()) out.components.push_back({&go, c.get(), origin});
  for (dh::Transform* child : go.transform().children()) Collect(child->gameObject(), origin, out);
}

void SceneLookupChecker::GeneralRules(const Loaded& loaded, std::string_view where,
                                      std::vector<std::string>& out) const {
  for (GameObject* go : loaded.objects) {
    bool solid = false;
    for (const auto& c : go->components()) {
      const auto* collider = dynamic_cast<const dh::Collider*>(c.get());
      if (collider && !collider->isTrigger()) solid = true;
    }
    // A volume (an object of trigger colliders only) stays out of every cast, whatever a cast
    // asks for. A body with a solid collider keeps its own layer: its reach trigger goes with
    // it, and casts skip triggers unless told otherwise.
    for (const auto& c : go->components()) {
      const auto* collider = dynamic_cast<const dh::Collider*>(c.get());
      if (!collider || !collider->isTrigger() || solid) continue;
      if (go->layer() != dh::Layer::IgnoreRaycast)
        out.push_back(std::string(where) + ": " + go->name() + "/" + c->type().name() +
                      " is a trigger off the IgnoreRaycast layer");
    }
    for (const auto& c : go->components()) {
      bool taps = false;
      for (const TypeInfo* t : TablesOf(*c)) taps = taps || t->takesTaps();
      if (!taps) continue;
      if (!solid) {
        out.push_back(std::string(where) + ": " + go->name() + "/" + c->type().name() +
                      " takes taps but has no solid collider");
      } else if (go->layer() == dh::Layer::IgnoreRaycast) {
        out.push_back(std::string(where) + ": " + go->name() + "/" + c->type().name() +
                      " takes taps but is on the IgnoreRaycast layer");
      }
    }
  }
}

const std::vector<std::string>& SceneLookupChecker::CarriedNames() {
  if (carriedKnown_) return carried_;
  carriedKnown_ = true;
  dh::LogCapture quiet;  // each scene's own check reports its load errors
  dh::World::DeferAwakeScope scope(world_);
  dh::SceneLoader loader(world_);
  std::vector<GameObject*> roots;
  for (const std::string& name : world_.scenes().buildList()) {
    if (const Json* data = world_.scenes().SceneData(name)) {
      std::vector<GameObject*> built;  // the loader hands back this load's roots only
      loader.BuildScene(*data, "scenes/" + name + ".json", built);
      roots.insert(roots.end(), built.begin(), built.end());
    }
  }
  for (const std::string& path : world_.resources().AllPaths())
    if (GameObject* root = loader.BuildPrefab(path, nullptr, nullptr)) roots.push_back(root);
  for (GameObject* r : roots) {
    if (r->dontDestroyOnLoad()) {
      Loaded tree;
      Collect(*r, "", tree);
      carried_.insert(carried_.end(), tree.allNames.begin(), tree.allNames.end());
    }
    world_.DiscardUnawoken(*r);
  }
  return carried_;
}

std::vector<std::string> SceneLookupChecker::CheckScene(std::string_view scene) {
  std::vector<std::string> out;
  const std::string sceneName(scene);
  const Json* data = world_.scenes().SceneData(scene);
  if (!data) {
    out.push_back(sceneName + ": the scene cannot be read");
    return out;
  }
  const std::vector<std::string>& carried = CarriedNames();

  dh::LogCapture loadLog;  // the loader's lines become this check's lines
  dh::World::DeferAwakeScope scope(world_);
  dh::SceneLoader loader(world_);
  Loaded loaded;
  loader.BuildScene(*data, "scenes/" + sceneName + ".json", loaded.roots);
  for (GameObject* r : loaded.roots) Collect(*r, "", loaded);
  const size_t sceneObjects = loaded.objects.size();

  // What the scene's components put up at run time joins the scene, and its components are
  // checked as well (they wake up in this scene).
  std::set<std::string, std::less<>> built;
  for (size_t i = 0; i < loaded.components.size(); ++i) {
    const Placed p = loaded.components[i];
    if (!p.component->enabled()) continue;
    for (const TypeInfo* table : TablesOf(*p.component)) {
      for (const Lookup& l : table->lookups()) {
        if (l.kind != LookupKind::Resource) continue;
        if (!l.onlyIn.empty() && l.onlyIn != sceneName) continue;
        for (const std::string& path : NamesOf(l, *p.component)) {
          const std::string key = LowerCase(path);  // resource paths ignore case
          if (built.count(key) || !world_.resources().Exists(path)) continue;
          built.insert(key);
          if (GameObject* root = loader.BuildPrefab(path, nullptr, nullptr)) {
            loaded.roots.push_back(root);
            Collect(*root, path, loaded);
          }
        }
      }
    }
  }

  for (const Placed& p : loaded.components) {
    // A component switched off in the data has not started: it has looked nothing up (a
    // model shown in the character viewer carries its dormant enemy brain).
    if (!p.component->enabled()) continue;
    for (const TypeInfo* table : TablesOf(*p.component)) {
      for (const Lookup& l : table->lookups()) {
        if (l.flags & dh::kLookupOptional) continue;
        if (!l.onlyIn.empty() && l.onlyIn != sceneName) continue;
        for (const std::string& name : NamesOf(l, *p.component)) {
          bool found = false;
          ++checked_;
          switch (l.kind) {
            case LookupKind::Object:
              found = (l.flags & dh::kLookupInactiveToo) ? loaded.allNames.count(name) > 0
                                                     : loaded.activeNames.count(name) > 0;
              if (!found && (l.flags & dh::kLookupCarried))
                found = std::find(carried.begin(), carried.end(), name) != carried.end();
              break;
            case LookupKind::Child:
              found = HasBelow(*p.object, name);
              break;
            case LookupKind::Tag:
              found = loaded.activeTags.count(name) > 0;
              break;
            case LookupKind::Resource:
              found = world_.resources().Exists(name);
              break;
            case LookupKind::Scene:
              found = world_.scenes().IndexOf(name) >= 0;
              break;
          }
          if (!found) {
            out.push_back(sceneName + ": " + Who(*p.object, *p.component, p.origin) + " needs \"" +
                          name + "\" (" + KindText(l) + ")");
          }
        }
      }
    }
  }

  if (reportLoadErrors_)
    for (const std::string& line : loadLog.errors) out.push_back(sceneName + ": " + line);

  Loaded own;  // the general rules for the scene's own objects; resources are checked alone
  own.objects.assign(loaded.objects.begin(), loaded.objects.begin() + sceneObjects);
  GeneralRules(own, sceneName, out);

  for (GameObject* r : loaded.roots) world_.DiscardUnawoken(*r);
  return out;
}

std::vector<std::string> SceneLookupChecker::CheckResource(std::string_view path) {
  std::vector<std::string> out;
  const std::string where = "resources/" + std::string(path);
  const Json* data = world_.resources().Load(path);
  if (!data) {
    out.push_back(where + ": the resource cannot be read");
    return out;
  }
  dh::World::DeferAwakeScope scope(world_);
  GameObject* root = nullptr;
  {
    dh::LogCapture loadLog;
    dh::SceneLoader loader(world_);
    root = loader.BuildData(*data, where + ".json", nullptr);
    if (reportLoadErrors_)
      for (const std::string& line : loadLog.errors) out.push_back(where + ": " + line);
  }
  if (!root) return out;
  Loaded loaded;
  Collect(*root, std::string(path), loaded);
  GeneralRules(loaded, where, out);
  world_.DiscardUnawoken(*root);
  return out;
}

std::vector<std::string> SceneLookupChecker::CheckAll() {
  std::vector<std::string> out;
  for (const std::string& name : world_.scenes().buildList()) {
    std::vector<std::string> lines = CheckScene(name);
    out.insert(out.end(), lines.begin(), lines.end());
  }
  for (const std::string& path : world_.resources().AllPaths()) {
    std::vector<std::string> lines = CheckResource(path);
    out.insert(out.end(), lines.begin(), lines.end());
  }
  return out;
}

}  // namespace duskhouse
