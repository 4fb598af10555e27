#include "services/MyHelper.h"

#include <string>

#include "core/Log.h"
#include "host/HostBridge.h"
#include "ui/Button.h"

namespace duskhouse {

using dh::GameObject;
using dh::Transform;

GameObject* MyHelper::FindChild(const Transform* parent, std::string_view name) {
  if (!parent) return nullptr;
  // A panel's own children win over same-named objects deeper down: "领取" under "抽奖" is
  // the claim dialog, not the spin button of the wheel page inside it.
  for (Transform* child : parent->children())
    if (child->gameObject().name() == name) return &child->gameObject();
  for (Transform* child : parent->children())
    if (GameObject* found = FindChild(child, name)) return found;
  return nullptr;
}

GameObject* MyHelper::FindPath(const Transform* parent, std::string_view path) {
  GameObject* at = nullptr;
  const Transform* from = parent;
  while (true) {
    const size_t slash = path.find('/');
    at = FindChild(from, path.substr(0, slash));
    if (!at || slash == std::string_view::npos) return at;
    from = &at->transform();
    path.remove_prefix(slash + 1);
  }
}

bool MyHelper::AddTap(GameObject* go, std::function<void()> tap, std::string_view who) {
  if (!go) {
    dh::Log::Error(std::string(who) + ": the object to wire is missing; its tap does nothing");
    return false;
  }
  dh::Button* button = go->GetComponent<dh::Button>();
  if (!button) {
    dh::Log::Error(std::string(who) + ": \"" + go->name() +
                   "\" has no Button; its tap does nothing");
    return false;
  }
  button->onClick.AddListener(std::move(tap));
  return true;
}

bool MyHelper::CallHost(dh::World& world, std::string_view method) {
  dh::HostBridge* host = world.Get<dh::HostBridge>();
  if (!host) return false;
  try {
    return host->Call(method);
  } catch (...) {
    return false;  // a host that throws is a host that failed; nothing more to do
  }
}

bool MyHelper::CallHost(dh::World& world, std::string_view method, std::string_view a,
                        std::string_view b, std::string_view c) {
  dh::HostBridge* host = world.Get<dh::HostBridge>();
  if (!host) return false;
  try {
    return host->Call(method, a, b, c);
  } catch (...) {
    return false;
  }
}

}  // namespace duskhouse
