// The running game: objects, components, the clock, the scene list, resources and the engine
// systems (input, UI, physics, navigation, web, host, audio, rendering).
//
// Use:
//   World world(config);                  // one per app; tests make their own
//   InstallHeadlessSystems(world) ...     // the platform layer installs its systems
//   world.scenes().LoadScene("start");
//   while (!world.app().quitRequested()) world.step(dt);
//
// Forbidden: deleting objects or components directly (use Destroy), keeping raw pointers to
// other objects across frames (use Ref), calling step() from inside a component.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Application.h"
#include "core/Component.h"
#include "core/EngineSystem.h"
#include "core/FrameProbe.h"
#include "core/GameObject.h"
#include "core/GuiBuffer.h"
#include "core/Input.h"
#include "core/NameIndex.h"
#include "core/Random.h"
#include "core/Ref.h"
#include "core/Resources.h"
#include "core/SceneManager.h"
#include "core/Time.h"

namespace dh {

using Json = nlohmann::json;

struct WorldConfig {
  // Folder holding scenes/ and resources/. Empty: $DH_ASSETS, else "assets" beside the
  // working directory.
  std::string assetsDir;
  bool seeded = false;  // false: Random is seeded unpredictably
  uint64_t seed = 0;
  int screenWidth = 1280;  // pixels
  int screenHeight = 720;
};

namespace detail {
size_t NextSystemSlot();
template <class T>
size_t SystemSlot() {
  static const size_t slot = NextSystemSlot();
  return slot;
}
}  // namespace detail

class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // One frame of `dt` seconds (real time; scaled by Time's timeScale). See World.cpp for the
  // phases.
  void step(float dt);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Resources& resources() { return resources_; }
  SceneManager& scenes() { return scenes_; }
  Application& app() { return app_; }
  GuiBuffer& gui() { return gui_; }
  Input& input() { return input_; }
  const std::string& assetsDir() const { return assetsDir_; }

  // Engine systems, looked up by the type they were installed as (O(1)).
  template <class T>
  T* Get() const {
    size_t s = detail::SystemSlot<T>();
    return s < systemSlots_.size() ? static_cast<T*>(systemSlots_[s]) : nullptr;
  }
  // Installs a system under type T; later phases run in installation order.
  template <class T>
  T& Install(std::unique_ptr<T> system) {
    T& ref = *system;
    size_t s = detail::SystemSlot<T>();
    if (systemSlots_.size() <= s) systemSlots_.resize(s + 1, nullptr);
    systemSlots_[s] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }

  // ---- objects ----
  GameObject* CreateGameObject(std::string_view name, Transform* parent = nullptr);
  // Active objects only, through the name index. A plain name finds any active object of that
  // name; a path "A/B/C" (a leading "/" is ignored) finds an active object named A, at any
  // depth, under which the children B and then C are found by name, C active.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Includes inactive objects (used by set-up code that needs objects hidden at start).
  GameObject* FindIncludingInactive(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
  size_t objectCount() const { return liveObjects_; }
  // Objects created since the World was made (destroyed ones included).
  uint64_t createdObjectCount() const { return nextCreationIndex_ - 1; }
  // How many components have run Start: the last step of making an object, on the frame after
  // it was made (for benchmarks that tell frames making things from the others).
  uint64_t startedComponentCount() const { return startedComponents_; }
  // A hash of every live object's name, activation and world pose, in slot order: two runs
  // with the same seed and inputs give the same value (the determinism check).
  uint64_t StateHash() const;
  const std::vector<GameObject*>& rootObjects() const { return roots_; }

  // Builds the prefab at a resource path. Null (after one log line) when it is missing.
  GameObject* Instantiate(std::string_view path, Transform* parent = nullptr, bool worldPositionStays = false);
  GameObject* Instantiate(std::string_view path, Vec3 position, Quat rotation);
  // Builds objects from data in the scene/prefab format; `source` names it in error lines.
  GameObject* InstantiateData(const Json& objectData, std::string_view source, Transform* parent = nullptr);

  // Deferred: the object is removed at the end of the frame in which the delay has passed;
  // until then it is still found and its components still run.
  void Destroy(GameObject* obj, float delay = 0);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* obj);

  // Calls `op` with `arg` on the active object named `objectName` (host callbacks,
  // SendMessage). Logs and returns false when the object or the operation is missing.
  bool SendMessage(std::string_view objectName, std::string_view op, std::string_view arg = {});

  // ---- for engine systems ----
  // Transforms marked watched whose world pose changed since the last drain.
  void DrainMovedTransforms(std::vector<Transform*>& out);
  // Scene-wide settings of the active scene ("settings" object of the scene file).
  const Json& sceneSettings() const;
  // Times the frame's phases while set (benchmarks, profiling); null turns it off. The probe
  // must outlive its use; see core/FrameProbe.h.
  void SetFrameProbe(FrameProbe* probe) { probe_ = probe; }
  FrameProbe* frameProbe() const { return probe_; }
  // Hook to run after every scene load (content checks in tests).
  void OnSceneLoaded(std::function<void(World&)> fn) { sceneLoadedHooks_.push_back(std::move(fn)); }

  // Objects created while a scope is alive are not awoken until the scope ends and the
  // loader calls AwakeAndEnable; used for loads, so Awake sees every object of its load.
  class DeferAwakeScope {
   public:
    explicit DeferAwakeScope(World& w) : w_(w) { ++w_.deferAwake_; }
    ~DeferAwakeScope() { --w_.deferAwake_; }
    DeferAwakeScope(const DeferAwakeScope&) = delete;
    DeferAwakeScope& operator=(const DeferAwakeScope&) = delete;

   private:
    World& w_;
  };
  // Awakes and enables a freshly built subtree (after a DeferAwakeScope).
  void AwakeAndEnable(GameObject& root);
  // Removes a subtree that was never awoken, at once and without running component code.
  void DiscardUnawoken(GameObject& root);

  // ---- internals used by GameObject, Component and Ref ----
  GameObject* ResolveObject(ObjectId id) const;
  Component* ResolveComponent(ObjectId id) const;
  void ScheduleInvoke(Component& c, std::string_view op, float delay, float period);
  void CancelInvoke(Component& c, std::string_view op);
  bool IsInvoking(const Component& c, std::string_view op) const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneLoader;

  struct Slot {
    void* ptr = nullptr;
    uint32_t generation = 1;
  };
  struct Timer {
    Ref<Component> target;
    const OpInfo* op = nullptr;
    double due = 0;
    float period = 0;  // 0: once
    bool cancelled = false;
  };
  struct PendingDestroy {
    Ref<GameObject> object;
    double due = 0;
  };

  // Freed slot indices, oldest first: a ring that only allocates when it outgrows its busiest
  // moment (a deque takes and drops a block every few dozen frees, even at a steady count).
  class FreeSlots {
   public:
    size_t size() const { return count_; }
    void push_back(uint32_t index);
    uint32_t pop_front();

   private:
    std::vector<uint32_t> ring_ = std::vector<uint32_t>(256);
    size_t head_ = 0, count_ = 0;
  };
  ObjectId AllocSlot(std::vector<Slot>& table, FreeSlots& freeList, void* ptr);
  void FreeSlot(std::vector<Slot>& table, FreeSlots& freeList, ObjectId id);

  void IndexName(GameObject& go);
  void UnindexName(GameObject& go);
  void IndexTag(GameObject& go);
  void UnindexTag(GameObject& go);
  void RegisterComponent(Component& c);
  void ComponentBecameActive(Component& c);
  void ComponentBecameInactive(Component& c);
  void ActivationChanged(GameObject& root, bool nowActive);
  void MarkForDestroy(GameObject& go);
  void DestroyComponentNow(Component& c);
  void FlushDestroyed();
  struct FlushLists {
    std::vector<GameObject*> objects, goBatch;
    std::vector<Component*> components, cBatch;
  };
  void FlushDestroyedWith(FlushLists& lists);
  // A list for GameObject's activation pass, kept between calls (passes nest when OnEnable or
  // OnDisable changes activation); hand it back with ReturnObjectList.
  std::vector<GameObject*>& BorrowObjectList();
  void ReturnObjectList();
  void ApplySceneLoad();
  void RunStarts();
  void RunTimers();
  void CompactLists();
  void NoteMoved(Transform& t);
  void SetRoot(GameObject& go, bool isRoot);
  // Calls `fn` on every system, each inside its own probe scope when a probe is set.
  template <class Fn>
  void EachSystem(FramePhase phase, Fn&& fn);

  WorldConfig config_;
  std::string assetsDir_;
  Time time_;
  Random random_;
  Resources resources_;
  SceneManager scenes_;
  Application app_;
  GuiBuffer gui_;
  Input input_;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemSlots_;

  std::vector<Slot> objectSlots_;
  FreeSlots freeObjectSlots_;
  std::vector<Slot> componentSlots_;
  FreeSlots freeComponentSlots_;
  size_t liveObjects_ = 0;
  uint64_t nextCreationIndex_ = 1;
  uint64_t startedComponents_ = 0;

  std::vector<GameObject*> roots_;
  NameIndex names_;
  NameIndex tags_;

  // Per-frame lists in creation order; destroyed entries become null and are compacted at
  // the end of the frame.
  std::vector<Component*> allComponents_;
  std::vector<Component*> updaters_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> guiDrawers_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> startBatch_;
  bool listsNeedCompaction_ = false;

  std::vector<Timer> timers_;
  std::vector<PendingDestroy> delayedDestroys_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<Transform*> movedTransforms_;
  std::vector<std::function<void(World&)>> sceneLoadedHooks_;
  std::unique_ptr<Json> emptySettings_;
  mutable std::unique_ptr<Json> activeSettings_;  // the active scene's "settings"
  mutable std::string settingsScene_;             // the scene they are of
  FrameProbe* probe_ = nullptr;
  FlushLists flushLists_;
  bool flushing_ = false;
  std::vector<std::unique_ptr<std::vector<GameObject*>>> objectLists_;
  size_t objectListsInUse_ = 0;
  bool tearingDown_ = false;
  int deferAwake_ = 0;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (Component* c : allComponents_) {
    if (!c || c->destroying()) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  for (Component* c : allComponents_) {
    if (!c || c->destroying()) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
}

}  // namespace dh
