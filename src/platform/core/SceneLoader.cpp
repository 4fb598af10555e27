/*
 * Turns parsed JSON into objects in a World and counts what was wrong with the data. BuildScene,
 * BuildPrefab and BuildData each open a LoadContext and hand object data to BuildObject, which
 * creates the object or builds its prefab and passes it to Apply. Apply sets the object's own
 * properties, goes to ApplyComponents for components and back to BuildObject for children. Bad
 * data is reported through the context and skipped, so loading carries on with the rest. The
 * counters depth_ and nesting_ live in the loader, so they bound the recursion across nested
 * prefabs too.
 */
#include "core/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "core/Layers.h"
#include "core/LoadContext.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"

namespace dh {

namespace {
constexpr int kMaxPrefabDepth = 16;  // prefabs inside prefabs; deeper means a cycle

// Walks up the parents and puts each name in front, so an object Icon under Panel under Canvas
// gives "Canvas/Panel/Icon". Apply uses it to tell error lines which object they concern.
std::string PathOf(const GameObject& go) {
  std::string p = go.name();
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}
}  // namespace

int SceneLoader::BuildScene(const Json& scene, std::string_view source, std::vector<GameObject*>& roots) {
  LoadContext ctx(world_, std::string(source));
  if (!scene.is_object()) {
    ctx.Error("a scene file must be an object with \"objects\"");
    return ctx.errorCount();
  }
  // An unknown key is only reported; the objects are still built.
  for (auto it = scene.begin(); it != scene.end(); ++it) {
    if (it.key() != "objects" && it.key() != "settings" && it.key() != "name" && it.key() != "comment") {
      ctx.key = it.key();
      ctx.Error("unknown scene key");
    }
  }
  ctx.key.clear();
  if (scene.contains("objects")) {
    const Json& objects = scene["objects"];
    if (!objects.is_array()) {
      ctx.key = "objects";
      ctx.Error("expected a list of objects");
    } else {
      // An entry that builds nothing is left out of the roots and the next one is still tried.
      for (const Json& data : objects)
        if (GameObject* go = BuildObject(data, ctx, nullptr)) ctx.roots.push_back(go);
    }
  }
  // Runs after the loop so that a reference can point to an object that comes later in the list.
  ctx.ResolveRefs();
  roots = ctx.roots;
  return ctx.errorCount();
}

// Builds a resource in a context of its own, so its errors carry the resource's path. Its
// references are resolved here, before the caller applies any overrides. `outer` may be null, and
// then a missing resource or too deep a nesting gives null without an error from here.
GameObject* SceneLoader::BuildPrefab(std::string_view path, Transform* parent, LoadContext* outer) {
  const Json* data = world_.resources().Load(path);
  if (!data) {
    if (outer) outer->Error("no resource '" + std::string(path) + "'");
    return nullptr;
  }
  // The test comes before the increment, so 16 nested builds pass and the 17th is refused. A
  // prefab that includes itself stops there.
  if (depth_ >= kMaxPrefabDepth) {
    if (outer) outer->Error("prefabs nested deeper than 16: '" + std::string(path) + "' includes itself?");
    return nullptr;
  }
  ++depth_;
  LoadContext ctx(world_, "resources/" + std::string(path) + ".json");
  ctx.prefab = true;
  GameObject* root = BuildObject(*data, ctx, parent);
  if (root) ctx.roots.push_back(root);
  ctx.ResolveRefs();
  --depth_;
  // The including file gets one summary error however many the resource had, so the outer count
  // does not add up the inner ones.
  if (outer && ctx.errorCount() > 0) outer->Error("resource '" + std::string(path) + "' has errors (above)");
  return root;
}

GameObject* SceneLoader::BuildData(const Json& data, std::string_view source, Transform* parent, int* errors) {
  LoadContext ctx(world_, std::string(source));
  ctx.prefab = true;
  GameObject* root = BuildObject(data, ctx, parent);
  if (root) ctx.roots.push_back(root);
  ctx.ResolveRefs();
  if (errors) *errors = ctx.errorCount();
  return root;
}

// Returns null when the data is not an object or its prefab cannot be built. Otherwise the object
// is already placed under `parent` before Apply runs, so its error path is complete.
GameObject* SceneLoader::BuildObject(const Json& data, LoadContext& ctx, Transform* parent) {
  if (!data.is_object()) {
    ctx.key.clear();
    ctx.Error("an object must be a JSON object");
    return nullptr;
  }
  GameObject* go = nullptr;
  bool isNew = true;
  if (data.contains("prefab")) {
    const Json& p = data["prefab"];
    if (!p.is_string()) {
      ctx.key = "prefab";
      ctx.Error("expected a resource path");
      return nullptr;
    }
    go = BuildPrefab(p.get<std::string>(), parent, &ctx);
    if (!go) return nullptr;
    // The prefab has already filled this object, so Apply must merge the remaining keys into it
    // rather than add everything again.
    isNew = false;
  } else {
    // A name that is not a text falls back silently here because Apply meets the same key and
    // reports it.
    std::string name = data.contains("name") && data["name"].is_string() ? data["name"].get<std::string>() : "GameObject";
    go = world_.CreateGameObject(name, parent);
  }
  Apply(*go, data, ctx, isNew);
  return go;
}

// Applies the keys of one object. nlohmann::json keeps object keys sorted, so they arrive in
// alphabetical order, not file order: "children" and "components" are handled before "name" and
// "position".
void SceneLoader::Apply(GameObject& go, const Json& data, LoadContext& ctx, bool isNew) {
  if (nesting_ >= kMaxNesting) {
    ctx.Error("objects nested deeper than " + std::to_string(kMaxNesting) + " levels; the rest is skipped");
    return;
  }
  // Lowers the count on every way out of Apply. A missed decrement would make later siblings look
  // deeper than they are.
  struct NestingScope {
    int& n;
    explicit NestingScope(int& v) : n(v) { ++n; }
    ~NestingScope() { --n; }
  } nestingScope(nesting_);
  // Children are applied with the same context, so the caller's path is put back at the end.
  std::string savedPath = ctx.objectPath;
  ctx.objectPath = PathOf(go);
  Transform& t = go.transform();
  for (auto it = data.begin(); it != data.end(); ++it) {
    const std::string& k = it.key();
    const Json& v = it.value();
    ctx.key = k;
    if (k == "prefab" || k == "comment") continue;
    if (k == "name") {
      if (!v.is_string()) ctx.Error("expected a text");
      else go.SetName(v.get<std::string>());
      ctx.objectPath = PathOf(go);
    } else if (k == "tag") {
      if (!v.is_string()) ctx.Error("expected a text");
      else go.SetTag(v.get<std::string>());
    } else if (k == "layer") {
      // Takes a layer name or a whole number. Anything else, such as 2.5, becomes -1 and fails the
      // range test below, as 32 does.
      int layer = v.is_string() ? Layer::NameToLayer(v.get<std::string>()) : (v.is_number_integer() ? v.get<int>() : -1);
      if (layer < 0 || layer > 31) ctx.Error("unknown layer " + v.dump());
      else go.SetLayer(layer);
    } else if (k == "active") {
      if (!v.is_boolean()) ctx.Error("expected true or false");
      else go.SetActive(v.get<bool>());
    } else if (k == "static") {
      if (!v.is_boolean()) ctx.Error("expected true or false");
      else go.SetStatic(v.get<bool>());
    } else if (k == "dontDestroyOnLoad") {
      // The value false is accepted and has no effect.
      if (!v.is_boolean()) ctx.Error("expected true or false");
      else if (v.get<bool>()) world_.DontDestroyOnLoad(&go);
    } else if (k == "position") {
      Vec3 p;
      // A value that cannot be read leaves the transform as it was.
      if (FieldCodec<Vec3>::Read(v, p, ctx)) t.SetLocalPosition(p);
    } else if (k == "rotation") {
      Quat q;
      if (FieldCodec<Quat>::Read(v, q, ctx)) t.SetLocalRotation(q);
    } else if (k == "scale") {
      Vec3 s;
      if (FieldCodec<Vec3>::Read(v, s, ctx)) t.SetLocalScale(s);
    } else if (k == "components") {
      if (!v.is_array()) ctx.Error("expected a list of components");
      else ApplyComponents(go, v, ctx, isNew);
    } else if (k == "children") {
      if (!v.is_array()) {
        ctx.Error("expected a list of objects");
        continue;
      }
      for (const Json& child : v) {
        // Matching by name applies only to an object that came from a prefab or is itself being
        // overridden. In new data, two children with the same name stay two objects, and a child
        // with its own "prefab" is always built anew.
        if (!isNew && child.is_object() && !child.contains("prefab") && child.contains("name") && child["name"].is_string()) {
          if (Transform* existing = t.Find(child["name"].get<std::string>())) {
            // Find treats '/' as a path separator, so the name "A/B" could reach a grandchild.
            // Only a direct child may be overridden; otherwise a new child is built.
            if (existing->parent() == &t) {
              Apply(existing->gameObject(), child, ctx, false);
              ctx.objectPath = PathOf(go);
              continue;
            }
          }
        }
        BuildObject(child, ctx, &t);
        ctx.objectPath = PathOf(go);
      }
    } else {
      ctx.Error("unknown object key");
    }
  }
  ctx.key.clear();
  ctx.objectPath = savedPath;
}

void SceneLoader::ApplyComponents(GameObject& go, const Json& list, LoadContext& ctx, bool isNew) {
  for (const Json& entry : list) {
    ctx.key = "components";
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      ctx.Error("each component needs a \"type\"");
      continue;
    }
    std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type) {
      ctx.key = "type";
      ctx.Error("unknown component class '" + typeName + "'");
      continue;
    }
    Component* c = nullptr;
    if (!isNew) {
      for (const auto& existing : go.components())
        if (&existing->type() == type) {
          c = existing.get();
          break;
        }
    }
    if (!c) {
      std::unique_ptr<Component> made = type->Create();
      if (!made) {
        ctx.Error("component class '" + typeName + "' cannot be created (abstract)");
        continue;
      }
      // The object takes ownership; the raw pointer is kept only to set the fields below.
      c = go.Attach(std::move(made), type->hooks());
    }
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (it.key() == "type" || it.key() == "comment") continue;
      ctx.key = it.key();
      if (it.key() == "enabled") {
        if (!it.value().is_boolean()) ctx.Error("expected true or false");
        else c->SetEnabled(it.value().get<bool>());
        continue;
      }
      const FieldInfo* f = type->FindField(it.key());
      if (!f) {
        ctx.Error("unknown field of " + typeName);
        continue;
      }
      f->set(*c, it.value(), ctx);
    }
  }
  ctx.key.clear();
}

int SceneLoader::Validate(World& world, const Json& data, std::string_view source, bool isScene) {
  // Must be open before anything is built and stay open until the roots are discarded, so that
  // nothing awakes in between.
  World::DeferAwakeScope scope(world);
  SceneLoader loader(world);
  int errors = 0;
  std::vector<GameObject*> roots;
  if (isScene) {
    errors = loader.BuildScene(data, source, roots);
  } else {
    GameObject* root = loader.BuildData(data, source, nullptr, &errors);
    if (root) roots.push_back(root);
  }
  for (GameObject* r : roots) world.DiscardUnawoken(*r);
  return errors;
}

}  // namespace dh
