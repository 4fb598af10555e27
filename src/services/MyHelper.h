// Shared routines of the advertising components: the one-per-process service objects, the
// search for a named object inside an overlay tree, and the fire-and-forget host calls.
//
// Use:
//   AreaAdMgr* gate = MyHelper::Create<AreaAdMgr>(world);   // found, or made and kept alive
//   GameObject* dialog = MyHelper::FindChild(&panel->transform(), "领取");
//   Text* prize = MyHelper::FindChild<Text>(&lottery->transform(), "Text金币");
//   MyHelper::CallHost(world, "MoreGame");
//   MyHelper::CallHost(world, "SetEmail", "EmailText", "setEmail", "-1");
#pragma once

#include <functional>
#include <string_view>

#include "core/GameObject.h"
#include "core/World.h"

namespace duskhouse {

class MyHelper {
 public:
  // The active T the scene already has; else a new object named after T's class carrying a
  // fresh T, marked to survive scene loads.
  template <class T>
  static T* Create(dh::World& world) {
    if (T* existing = world.FindObjectOfType<T>()) return existing;
    dh::GameObject* go = world.CreateGameObject(T::StaticType().name());
    world.DontDestroyOnLoad(go);
    return go->AddComponent<T>();
  }

  // Depth-first search below `parent` (inactive objects included): each level first looks at
  // its direct children by name, then searches each child's subtree in order. The first match
  // wins; null when nothing matches or `parent` is null. `parent` itself is never a match.
  static dh::GameObject* FindChild(const dh::Transform* parent, std::string_view name);
  // The T of the object that FindChild finds; null when there is no such object or it has no T.
  template <class T>
  static T* FindChild(const dh::Transform* parent, std::string_view name) {
    dh::GameObject* go = FindChild(parent, name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // FindChild one name after the other along a path "抽奖/领取成功"; a single name is plain
  // FindChild.
  static dh::GameObject* FindPath(const dh::Transform* parent, std::string_view path);

  // Adds `tap` to the onClick of the Button on `go`. False, with one error line naming `who`,
  // when `go` is null or has no Button.
  static bool AddTap(dh::GameObject* go, std::function<void()> tap, std::string_view who);

  // Host calls through the world's HostBridge, without arguments or with three texts. Any
  // failure (no host installed, a method the host lacks, a host that throws) is swallowed:
  // the game goes on as if the request had been made. True only when the host took the call.
  static bool CallHost(dh::World& world, std::string_view method);
  static bool CallHost(dh::World& world, std::string_view method, std::string_view a,
                       std::string_view b, std::string_view c);
};

}  // namespace duskhouse
