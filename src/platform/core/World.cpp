#include "core/World.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/SceneLoader.h"

namespace dh {

namespace {
// Fixed steps run per frame at most; past that the owed time is dropped, so one slow frame
// cannot make the next one slower still.
constexpr int kMaxFixedStepsPerFrame = 8;
// Destroy callbacks may destroy further objects; the flush gives up after this many rounds.
constexpr int kMaxDestroyRounds = 64;
// A repeating call catches up at most this many periods in one frame.
constexpr int kMaxRepeatsPerFrame = 8;

std::string DefaultAssetsDir() {
  if (const char* env = std::getenv("DH_ASSETS"); env && *env) return env;
  return "assets";
}
}  // namespace

namespace detail {
size_t NextSystemSlot() {
  static size_t next = 0;
  return next++;
}
GameObject* ResolveObject(const World* world, ObjectId id) { return world->ResolveObject(id); }
Component* ResolveComponent(const World* world, ObjectId id) { return world->ResolveComponent(id); }
World* WorldOf(const GameObject& go) { return &go.world(); }
World* WorldOf(const Component& c) { return &c.world(); }
ObjectId IdOf(const GameObject& go) { return go.id(); }
ObjectId IdOf(const Component& c) { return c.id(); }
}  // namespace detail

World::World(WorldConfig config) : config_(std::move(config)), emptySettings_(std::make_unique<Json>(Json::object())) {
  assetsDir_ = config_.assetsDir.empty() ? DefaultAssetsDir() : config_.assetsDir;
  if (config_.seeded) random_.Seed(config_.seed);
  app_.SetScreenSize(config_.screenWidth, config_.screenHeight);
  resources_.SetRoot(assetsDir_ + "/resources");
  scenes_.SetRoot(assetsDir_ + "/scenes");
  objectSlots_.push_back({});  // index 0 is never live
  componentSlots_.push_back({});
  updaters_.reserve(1024);
  fixedUpdaters_.reserve(256);
  lateUpdaters_.reserve(256);
  startQueue_.reserve(1024);
  startBatch_.reserve(1024);
  timers_.reserve(256);  // a delayed call made in play (a creature's reappearance) grows nothing
  movedTransforms_.reserve(256);
  delayedDestroys_.reserve(64);
  destroyQueue_.reserve(256);
  // The flush swaps its batches with the queues: both sides keep room.
  flushLists_.goBatch.reserve(256);
  flushLists_.objects.reserve(256);
  flushLists_.components.reserve(256);
  flushLists_.cBatch.reserve(256);
  componentDestroyQueue_.reserve(256);
}

World::~World() {
  tearingDown_ = true;
  // Objects go first, while the systems their components talk to still exist.
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots) MarkForDestroy(*r);
  FlushDestroyed();
  systems_.clear();
}

// ---- slots and handles ----

void World::FreeSlots::push_back(uint32_t index) {
  if (count_ == ring_.size()) {
    // Unrolled into a ring twice the size, oldest first.
    std::vector<uint32_t> grown(std::max<size_t>(64, ring_.size() * 2));
    for (size_t i = 0; i < count_; ++i) grown[i] = ring_[(head_ + i) % ring_.size()];
    ring_.swap(grown);
    head_ = 0;
  }
  ring_[(head_ + count_) % ring_.size()] = index;
  ++count_;
}

uint32_t World::FreeSlots::pop_front() {
  const uint32_t index = ring_[head_];
  head_ = (head_ + 1) % ring_.size();
  --count_;
  return index;
}

ObjectId World::AllocSlot(std::vector<Slot>& table, FreeSlots& freeList, void* ptr) {
  uint32_t index;
  // Freed slots are reused oldest first, and only once a good number are free, so that a
  // stale handle is never seen to turn into a new object (generations guard it anyway).
  if (freeList.size() > 64) {
    index = freeList.pop_front();
  } else {
    index = static_cast<uint32_t>(table.size());
    table.push_back({});
  }
  table[index].ptr = ptr;
  return {index, table[index].generation};
}

void World::FreeSlot(std::vector<Slot>& table, FreeSlots& freeList, ObjectId id) {
  Slot& s = table[id.index];
  s.ptr = nullptr;
  ++s.generation;
  freeList.push_back(id.index);
}

GameObject* World::ResolveObject(ObjectId id) const {
  if (id.index == 0 || id.index >= objectSlots_.size()) return nullptr;
  const Slot& s = objectSlots_[id.index];
  return s.generation == id.generation ? static_cast<GameObject*>(s.ptr) : nullptr;
}

Component* World::ResolveComponent(ObjectId id) const {
  if (id.index == 0 || id.index >= componentSlots_.size()) return nullptr;
  const Slot& s = componentSlots_[id.index];
  return s.generation == id.generation ? static_cast<Component*>(s.ptr) : nullptr;
}

// ---- name and tag index ----

void World::IndexName(GameObject& go) { names_.Insert(NameIndex::Hash(go.name_), &go); }
void World::UnindexName(GameObject& go) { names_.Erase(NameIndex::Hash(go.name_), &go); }

void World::IndexTag(GameObject& go) {
  if (go.tag_ != "Untagged") tags_.Insert(NameIndex::Hash(go.tag_), &go);
}
void World::UnindexTag(GameObject& go) {
  if (go.tag_ != "Untagged") tags_.Erase(NameIndex::Hash(go.tag_), &go);
}

GameObject* World::Find(std::string_view name) const {
  if (!name.empty() && name[0] == '/') name.remove_prefix(1);  // "/Root/Child"
  size_t slash = name.find('/');
  std::string_view head = slash == std::string_view::npos ? name : name.substr(0, slash);
  if (slash == std::string_view::npos)
    return names_.FindIf(NameIndex::Hash(head), [head](GameObject* go) { return go->activeInHierarchy_ && go->name_ == head; });
  std::string_view rest = name.substr(slash + 1);
  GameObject* found = nullptr;
  names_.FindIf(NameIndex::Hash(head), [&](GameObject* go) {
    if (!go->activeInHierarchy_ || go->name_ != head) return false;
    Transform* t = go->transform_.Find(rest);
    if (t && t->gameObject().activeInHierarchy_) found = &t->gameObject();
    return found != nullptr;
  });
  return found;
}

GameObject* World::FindIncludingInactive(std::string_view name) const {
  return names_.FindIf(NameIndex::Hash(name), [name](GameObject* go) { return go->name_ == name; });
}

GameObject* World::FindWithTag(std::string_view tag) const {
  return tags_.FindIf(NameIndex::Hash(tag), [tag](GameObject* go) { return go->activeInHierarchy_ && go->tag_ == tag; });
}

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  tags_.FindIf(NameIndex::Hash(tag), [&](GameObject* go) {
    if (go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go);
    return false;
  });
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  FindGameObjectsWithTag(tag, out);
  return out;
}

// ---- creation ----

GameObject* World::CreateGameObject(std::string_view name, Transform* parent) {
  GameObject* go = new GameObject(*this, std::string(name));
  go->id_ = AllocSlot(objectSlots_, freeObjectSlots_, go);
  go->creationIndex_ = nextCreationIndex_++;
  ++liveObjects_;
  IndexName(*go);
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
    go->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    go->transform_.MarkDirty();
  } else {
    roots_.push_back(go);
  }
  return go;
}

void World::SetRoot(GameObject& go, bool isRoot) {
  auto it = std::find(roots_.begin(), roots_.end(), &go);
  if (isRoot && it == roots_.end()) roots_.push_back(&go);
  if (!isRoot && it != roots_.end()) roots_.erase(it);
}

void World::RegisterComponent(Component& c) {
  c.id_ = AllocSlot(componentSlots_, freeComponentSlots_, &c);
  allComponents_.push_back(&c);
  if (c.hooks_ & kHookUpdate) updaters_.push_back(&c);
  if (c.hooks_ & kHookFixedUpdate) fixedUpdaters_.push_back(&c);
  if (c.hooks_ & kHookLateUpdate) lateUpdaters_.push_back(&c);
  if (c.hooks_ & kHookOnGUI) guiDrawers_.push_back(&c);
  GameObject& go = c.gameObject();
  if (deferAwake_ > 0 || !go.activeInHierarchy_) return;
  c.awoken_ = true;
  c.Awake();
  if (c.isActiveAndEnabled() && !c.destroying_) ComponentBecameActive(c);
}

void World::ComponentBecameActive(Component& c) {
  if (!c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
  if (!c.started_ && !c.queuedForStart_) {
    c.queuedForStart_ = true;
    startQueue_.push_back(&c);
  }
}

void World::ComponentBecameInactive(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

void World::ActivationChanged(GameObject& go, bool nowActive) {
  // Index loop: a hook may add components to this object.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (nowActive) {
      if (!c.awoken_) {
        if (deferAwake_ > 0) continue;
        c.awoken_ = true;
        c.Awake();
      }
      if (c.isActiveAndEnabled()) ComponentBecameActive(c);
    } else {
      ComponentBecameInactive(c);
    }
  }
}

void World::AwakeAndEnable(GameObject& go) {
  if (!go.activeInHierarchy_) return;
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (c.isActiveAndEnabled() && !c.destroying_) ComponentBecameActive(c);
  }
  for (size_t i = 0; i < go.transform_.children_.size(); ++i) AwakeAndEnable(go.transform_.children_[i]->gameObject());
}

GameObject* World::Instantiate(std::string_view path, Transform* parent, bool worldPositionStays) {
  GameObject* go = nullptr;
  {
    DeferAwakeScope scope(*this);
    SceneLoader loader(*this);
    go = loader.BuildPrefab(path, nullptr, nullptr);
    if (go && parent) go->transform_.SetParent(parent, worldPositionStays);
  }
  if (go) AwakeAndEnable(*go);
  return go;
}

GameObject* World::Instantiate(std::string_view path, Vec3 position, Quat rotation) {
  GameObject* go = nullptr;
  {
    DeferAwakeScope scope(*this);
    SceneLoader loader(*this);
    go = loader.BuildPrefab(path, nullptr, nullptr);
    if (go) go->transform_.SetPositionAndRotation(position, rotation);
  }
  if (go) AwakeAndEnable(*go);
  return go;
}

GameObject* World::InstantiateData(const Json& data, std::string_view source, Transform* parent) {
  GameObject* go = nullptr;
  {
    DeferAwakeScope scope(*this);
    SceneLoader loader(*this);
    go = loader.BuildData(data, source, nullptr);
    if (go && parent) go->transform_.SetParent(parent, false);
  }
  if (go) AwakeAndEnable(*go);
  return go;
}

// ---- destruction ----

void World::Destroy(GameObject* obj, float delay) {
  if (!obj) return;
  if (delay > 0) {
    delayedDestroys_.push_back({obj, time_.time_ + delay});
    return;
  }
  MarkForDestroy(*obj);
}

void World::MarkForDestroy(GameObject& go) {
  if (go.destroying_) return;
  go.destroying_ = true;
  for (auto& c : go.components_) c->destroying_ = true;
  destroyQueue_.push_back(&go);
  for (Transform* child : go.transform_.children_) MarkForDestroy(child->gameObject());
}

void World::Destroy(Component* c) {
  if (!c || c->destroying_) return;
  c->destroying_ = true;
  componentDestroyQueue_.push_back(c);
}

void World::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // Only whole trees survive a load: mark the root.
  GameObject& root = obj->transform_.root()->gameObject();
  root.dontDestroyOnLoad_ = true;
}

void World::DestroyComponentNow(Component& c) {
  ComponentBecameInactive(c);
  if (c.awoken_) c.OnDestroy();
  for (auto& s : systems_) s->OnComponentDestroyed(c);
}

void World::FlushDestroyed() {
  // The lists are kept between frames so that a frame that destroys something allocates
  // nothing once they have grown; a flush started from inside a flush's hooks gets its own.
  if (flushing_) {
    FlushLists nested;
    FlushDestroyedWith(nested);
    return;
  }
  flushing_ = true;
  FlushDestroyedWith(flushLists_);
  flushing_ = false;
}

void World::FlushDestroyedWith(FlushLists& l) {
  // Round 1..n: run the hooks of everything queued (hooks may queue more).
  std::vector<GameObject*>& objects = l.objects;
  std::vector<Component*>& components = l.components;
  objects.clear();
  components.clear();
  for (int round = 0; round < kMaxDestroyRounds && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    std::vector<GameObject*>& goBatch = l.goBatch;
    goBatch.clear();
    goBatch.swap(destroyQueue_);
    std::vector<Component*>& cBatch = l.cBatch;
    cBatch.clear();
    cBatch.swap(componentDestroyQueue_);
    for (GameObject* go : goBatch) {
      for (size_t i = 0; i < go->components_.size(); ++i) {
        go->components_[i]->destroying_ = true;
        DestroyComponentNow(*go->components_[i]);
      }
      objects.push_back(go);
    }
    for (Component* c : cBatch) {
      if (c->owner_->destroying_) continue;  // goes with its object
      DestroyComponentNow(*c);
      components.push_back(c);
    }
    goBatch.clear();
    cBatch.clear();
  }
  if (objects.empty() && components.empty()) return;
  // The per-frame lists drop everything marked before anything is deleted.
  CompactLists();
  for (Component* c : components) {
    GameObject& go = *c->owner_;
    FreeSlot(componentSlots_, freeComponentSlots_, c->id_);
    auto it = std::find_if(go.components_.begin(), go.components_.end(), [c](const auto& p) { return p.get() == c; });
    if (it != go.components_.end()) go.components_.erase(it);
  }
  // Deepest first is not needed: detach each object from its parent, then delete it. Its
  // children are in the list too (MarkForDestroy queued the whole subtree).
  for (GameObject* go : objects) {
    UnindexName(*go);
    UnindexTag(*go);
    for (auto& c : go->components_) FreeSlot(componentSlots_, freeComponentSlots_, c->id_);
    FreeSlot(objectSlots_, freeObjectSlots_, go->id_);
    if (go->transform_.queuedMove_) {
      movedTransforms_.erase(std::remove(movedTransforms_.begin(), movedTransforms_.end(), &go->transform_), movedTransforms_.end());
    }
  }
  for (GameObject* go : objects) {
    Transform& t = go->transform_;
    if (t.parent_ && !t.parent_->owner_->destroying_) t.DetachFromParent();
    if (!t.parent_) SetRoot(*go, false);
  }
  for (GameObject* go : objects) {
    --liveObjects_;
    delete go;
  }
  objects.clear();
  components.clear();
}


std::vector<GameObject*>& World::BorrowObjectList() {
  if (objectListsInUse_ == objectLists_.size())
    objectLists_.push_back(std::make_unique<std::vector<GameObject*>>());
  std::vector<GameObject*>& list = *objectLists_[objectListsInUse_++];
  list.clear();
  return list;
}

void World::ReturnObjectList() {
  if (objectListsInUse_ > 0) objectLists_[--objectListsInUse_]->clear();
}

void World::DiscardUnawoken(GameObject& root) {
  MarkForDestroy(root);
  FlushDestroyed();
}

void World::CompactLists() {
  auto drop = [](std::vector<Component*>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](Component* c) { return c->destroying_; }), v.end());
  };
  drop(allComponents_);
  drop(updaters_);
  drop(fixedUpdaters_);
  drop(lateUpdaters_);
  drop(guiDrawers_);
  drop(startQueue_);
}

// ---- messages and timers ----

bool World::SendMessage(std::string_view objectName, std::string_view op, std::string_view arg) {
  GameObject* go = Find(objectName);
  if (!go) {
    Log::Error("SendMessage: no active object named '" + Log::Quote(objectName) + "' for '" + Log::Quote(op) + "'");
    return false;
  }
  return go->SendMessage(op, arg);
}

void World::ScheduleInvoke(Component& c, std::string_view op, float delay, float period) {
  const OpInfo* info = c.type().FindOp(op);
  if (!info) {
    Log::Error("Invoke: " + c.type().name() + " has no operation '" + std::string(op) + "'");
    return;
  }
  timers_.push_back({&c, info, time_.time_ + std::max(0.0f, delay), period, false});
}

void World::CancelInvoke(Component& c, std::string_view op) {
  for (Timer& t : timers_)
    if (t.target.get() == &c && (op.empty() || t.op->name == op)) t.cancelled = true;
}

bool World::IsInvoking(const Component& c, std::string_view op) const {
  for (const Timer& t : timers_)
    if (!t.cancelled && t.target.get() == &c && (op.empty() || t.op->name == op)) return true;
  return false;
}

void World::RunTimers() {
  const double now = time_.time_;
  // Index loop over the timers present at the start: calls may schedule new ones.
  const size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    if (timers_[i].cancelled || timers_[i].due > now + 1e-5) continue;
    Component* c = timers_[i].target.get();
    if (!c || c->destroying_) {
      timers_[i].cancelled = true;
      continue;
    }
    const OpInfo* op = timers_[i].op;
    float period = timers_[i].period;
    if (period <= 0) timers_[i].cancelled = true;
    int runs = 0;
    do {
      op->call(*c, {});
      if (period > 0) timers_[i].due += period;
    } while (period > 0 && !timers_[i].cancelled && timers_[i].due <= now + 1e-5 && ++runs < kMaxRepeatsPerFrame && timers_[i].target.get());
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.cancelled; }), timers_.end());

  if (!delayedDestroys_.empty()) {
    for (PendingDestroy& d : delayedDestroys_) {
      if (d.due > now + 1e-5) continue;
      if (GameObject* go = d.object.get()) MarkForDestroy(*go);
      d.object = nullptr;
    }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(), [](const PendingDestroy& d) { return !d.object; }), delayedDestroys_.end());
  }
}

// ---- transforms watched by systems ----

void World::NoteMoved(Transform& t) {
  t.queuedMove_ = true;
  movedTransforms_.push_back(&t);
}

void World::DrainMovedTransforms(std::vector<Transform*>& out) {
  for (Transform* t : movedTransforms_) {
    t->queuedMove_ = false;
    out.push_back(t);
  }
  movedTransforms_.clear();
}

uint64_t World::StateHash() const {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  };
  for (const Slot& s : objectSlots_) {
    const GameObject* go = static_cast<const GameObject*>(s.ptr);
    if (!go) continue;
    mix(go->name_.data(), go->name_.size());
    bool active = go->activeInHierarchy_;
    mix(&active, sizeof active);
    Vec3 p = go->transform_.position();
    Quat q = go->transform_.rotation();
    mix(&p, sizeof p);
    mix(&q, sizeof q);
  }
  return h;
}

const Json& World::sceneSettings() const {
  // Kept from the scene's data at its load (the data itself is released once built).
  if (settingsScene_ != scenes_.activeSceneName() || !activeSettings_) {
    const Json* s = const_cast<SceneManager&>(scenes_).SceneData(scenes_.activeSceneName());
    if (!s || !s->is_object() || !s->contains("settings") || !(*s)["settings"].is_object()) return *emptySettings_;
    activeSettings_ = std::make_unique<Json>((*s)["settings"]);
    settingsScene_ = scenes_.activeSceneName();
  }
  return *activeSettings_;
}

// ---- the frame ----

template <class Fn>
void World::EachSystem(FramePhase phase, Fn&& fn) {
  if (!probe_) {
    for (auto& s : systems_) fn(*s);
    return;
  }
  for (auto& s : systems_) {
    FrameProbeScope scope(probe_, phase, s.get());
    fn(*s);
  }
}

void World::ApplySceneLoad() {
  std::string name = scenes_.pendingName_;
  scenes_.pending_ = false;
  const Json* data = scenes_.SceneData(name);
  if (!data) return;  // logged by SceneData; the old scene stays
  for (auto& s : systems_) s->OnSceneUnloading(*this);
  // Everything but the don't-destroy-on-load trees goes now, hooks included, before the new
  // scene's objects exist (so nothing of the old scene finds the new one or the reverse).
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots)
    if (!r->dontDestroyOnLoad_) MarkForDestroy(*r);
  FlushDestroyed();
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.target.get(); }), timers_.end());
  scenes_.active_ = name;
  ++scenes_.loadCount_;
  activeSettings_.reset();
  std::vector<GameObject*> built;
  {
    DeferAwakeScope scope(*this);
    SceneLoader loader(*this);
    loader.BuildScene(*data, "scenes/" + name + ".json", built);
  }
  for (GameObject* go : built) AwakeAndEnable(*go);
  // The settings outlive the scene's data, which goes before the systems build their parts
  // of the level (the navmesh build is the peak of a load's memory).
  sceneSettings();
  scenes_.ReleaseFileScene(name);
  EachSystem(FramePhase::SceneLoaded, [this](EngineSystem& s) { s.OnSceneLoaded(*this); });
  for (auto& hook : sceneLoadedHooks_) hook(*this);
}

void World::RunStarts() {
  // Start in queue order; components queued by a Start wait for the next frame.
  startBatch_.clear();
  startBatch_.swap(startQueue_);
  for (Component* c : startBatch_) {
    c->queuedForStart_ = false;
    if (c->started_ || c->destroying_) continue;
    if (!c->isActiveAndEnabled()) continue;  // re-queued when it becomes active again
    c->started_ = true;
    ++startedComponents_;
    c->Start();
  }
  startBatch_.clear();
}

void World::step(float dt) {
  if (!(dt >= 0)) dt = 0;  // also catches NaN
  dt = std::min(dt, time_.maximumDeltaTime_);
  time_.unscaledDeltaTime_ = dt;
  time_.deltaTime_ = dt * time_.timeScale_;
  time_.time_ += time_.deltaTime_;
  time_.unscaledTime_ += dt;
  ++time_.frameCount_;

  // 1. A scene change asked for last frame, then Start of everything not yet started.
  if (scenes_.pending_) {
    FrameProbeScope scope(probe_, FramePhase::SceneLoad);
    ApplySceneLoad();
  }
  {
    FrameProbeScope scope(probe_, FramePhase::Starts);
    RunStarts();
  }

  // 2. Input: this frame's pointers and keys, then UI and world pointer events.
  input_.BeginFrame();
  EachSystem(FramePhase::Pointer, [this](EngineSystem& s) { s.PointerPhase(*this); });

  // 3. Fixed steps for the game time owed: FixedUpdate, then physics and its events.
  time_.fixedAccumulator_ += time_.deltaTime_;
  const double fixedDt = time_.fixedDeltaTime_;
  int steps = 0;
  while (time_.fixedAccumulator_ >= fixedDt - 1e-7 && steps < kMaxFixedStepsPerFrame) {
    time_.fixedAccumulator_ -= fixedDt;
    time_.fixedTime_ += fixedDt;
    time_.inFixedStep_ = true;
    {
      FrameProbeScope scope(probe_, FramePhase::FixedUpdate);
      for (size_t i = 0, n = fixedUpdaters_.size(); i < n; ++i) {
        Component* c = fixedUpdaters_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
      }
    }
    EachSystem(FramePhase::FixedStep, [this](EngineSystem& s) { s.FixedStep(*this, time_.fixedDeltaTime_); });
    time_.inFixedStep_ = false;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame && time_.fixedAccumulator_ > fixedDt) time_.fixedAccumulator_ = 0;

  // 4. Update in creation order, then the per-frame movers (navmesh agents).
  {
    FrameProbeScope scope(probe_, FramePhase::Update);
    for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
      Component* c = updaters_[i];
      if (c->started_ && c->isActiveAndEnabled()) c->Update();
    }
  }
  EachSystem(FramePhase::AfterUpdate, [this](EngineSystem& s) { s.AfterUpdate(*this, time_.deltaTime_); });

  // 5. Delayed calls and destroys that are due, then deliveries from outside the frame.
  {
    FrameProbeScope scope(probe_, FramePhase::Timers);
    RunTimers();
  }
  EachSystem(FramePhase::Async, [this](EngineSystem& s) { s.DeliverAsync(*this); });

  // 6. LateUpdate, the overlay, drawing; last, the objects destroyed during this frame.
  {
    FrameProbeScope scope(probe_, FramePhase::LateUpdate);
    for (size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
      Component* c = lateUpdaters_[i];
      if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
  }
  {
    FrameProbeScope scope(probe_, FramePhase::Gui);
    gui_.Clear();
    for (size_t i = 0, n = guiDrawers_.size(); i < n; ++i) {
      Component* c = guiDrawers_[i];
      if (c->started_ && c->isActiveAndEnabled()) c->OnGUI(gui_);
    }
  }
  EachSystem(FramePhase::Render, [this](EngineSystem& s) { s.Render(*this); });
  // Deferred to here so that every component of this frame saw the same set of objects.
  FrameProbeScope scope(probe_, FramePhase::Flush);
  FlushDestroyed();
}

}  // namespace dh
