#include "core/LoadContext.h"

#include "core/GameObject.h"
#include "core/Log.h"

namespace dh {

void LoadContext::Error(std::string_view what) {
  ++errors_;
  std::string line = source_ + ": object '" + objectPath + "'";
  if (!key.empty()) line += ": key '" + key + "'";
  line += ": ";
  line += what;
  // Names, keys and values come from the file: a byte that does not print is shown escaped.
  line = Log::Printable(line);
  messages_.push_back(line);
  Log::Error(line);
}

void LoadContext::DeferRef(std::string path, std::function<void(GameObject*)> assign) {
  pending_.push_back({std::move(path), objectPath, key, std::move(assign)});
}

GameObject* LoadContext::Resolve(std::string_view path) const {
  if (prefab) {
    if (roots.empty()) return nullptr;
    GameObject* root = roots.front();
    if (path == ".") return root;
    Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (GameObject* r : roots) {
    if (r->name() != head) continue;
    if (slash == std::string_view::npos) return r;
    // Roots may share a name, so a failed search moves on to the next one. For "A/B/C", root "A"
    // is searched for "B/C".
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void LoadContext::ResolveRefs() {
  // Assignments may report errors (and so push nothing new); iterate by index regardless.
  for (size_t i = 0; i < pending_.size(); ++i) {
    Pending& p = pending_[i];
    GameObject* go = p.path.empty() ? nullptr : Resolve(p.path);
    // Puts back the place where the reference was read, so that errors from here or from assign
    // name it.
    objectPath = p.objectPath;
    key = p.key;
    if (!p.path.empty() && !go) Error("no object at path '" + p.path + "'");
    p.assign(go);
  }
  pending_.clear();
  objectPath.clear();
  key.clear();
}

}  // namespace dh
