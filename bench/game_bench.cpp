// The whole game headless, on the shipped scenes, the way `duskhouse --headless` runs it: every
// component and engine system, classic mode, the enemies hunting, the player walking a route
// with the on-screen stick and the look area (the autoplay route walker).
//
//   BM_ChapterFrame/<scene>   one 60 Hz frame; counters: median, p99 and max frame (us), the
//                             heap allocations on frames that create no object (goal 0) and
//                             what a frame that creates objects costs per object
//   BM_ChapterPhases/<scene>  the same frames with the phase probe on: microseconds per frame
//                             spent in each phase (exclusive: a cast inside Update counts as a
//                             cast, not as Update)
//   BM_SceneLoad/<scene>      the first frame of a scene: parse, build, Awake, navmesh, Start
//   BM_CreateEffect/<prefab>  one sound or effect object created, lived and destroyed: its
//                             allocations
//   BM_EnemyScaling/<n>       n grannies hunting a player on an open benchmark level; the last
//                             one fits the frame cost per extra enemy over every size (3 to
//                             300), with r-squared, and the physics step's own slope
//   BM_PeakMemoryChapter1     peak resident memory of a whole `duskhouse --headless` process
//
// Goals (docs/performance.md): frame median <= 100 us and p99 <= 300 us, 0 allocations on
// quiet frames after the first second, load <= 100 ms, <= 6 us per extra enemy, 40 MB peak.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <cxxabi.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/AutoplayRoute.h"
#include "core/FrameProbe.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameComponents.h"
#include "physics/BulletAllocator.h"
#include "physics/BulletWorld.h"
#include "physics/CharacterController.h"
#include "physics/PhysicsWorld.h"
#include "state/VariblesGlobal.h"

namespace {
std::atomic<long long> gAllocs{0};

// DH_BENCH_TRACE_ALLOCS=1: the call stacks of the allocations made on quiet frames of
// BM_ChapterFrame go to stderr (where to look when quiet_allocs_per_frame is not 0).
constexpr int kTraceDepth = 14;
constexpr int kTraceSlots = 32;
bool gTracing = false;
thread_local bool tInTrace = false;
void* gTraces[kTraceSlots][kTraceDepth];
int gTraceDepths[kTraceSlots];
int gTraceCount = 0;

void TraceAllocation() {
  if (!gTracing || tInTrace || gTraceCount >= kTraceSlots) return;
  tInTrace = true;
  gTraceDepths[gTraceCount] = backtrace(gTraces[gTraceCount], kTraceDepth);
  ++gTraceCount;
  tInTrace = false;
}
}  // namespace

// Allocations made by the route walker (the benchmark's player, not the game) are counted on
// their own. Bullet's go through its own allocator (the physics' recycling pool), which
// reports how many blocks it served and how often it had to reach the heap.
std::atomic<long long> gWalkerAllocs{0};
thread_local bool tInWalker = false;

// Every allocation of the process passes here. Out of line, so that the compiler does not pair
// a malloc and a free across inlined calls.
__attribute__((noinline)) void* operator new(std::size_t n) {
  if (tInWalker) {
    gWalkerAllocs.fetch_add(1, std::memory_order_relaxed);
  } else {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    TraceAllocation();
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
// The walker with its allocations set apart (see tInWalker).
class BenchRoute : public duskhouse::AutoplayRoute {
 public:
  using AutoplayRoute::AutoplayRoute;
  void Render(dh::World& w) override {
    tInWalker = true;
    AutoplayRoute::Render(w);
    tInWalker = false;
  }
};
}  // namespace

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace VG = duskhouse;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmFrames = 60;     // the first second: caches fill, pools grow
constexpr int kFrames = 3600;       // one minute of play per run
constexpr uint64_t kSeed = 20261223;

double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

// The player's rounds: the enemies' own patrol points, so that every one is on the navmesh and
// the walk crosses the rooms they watch.
Json WalkRoute(const std::string& scene) {
  const std::vector<std::string> points =
      scene == "game2" ? std::vector<std::string>{"campfireStones", "treeStump1", "Stairs758", "treeStump2"}
                       : std::vector<std::string>{"table45", "kitchenFridge", "ChairMainRoom", "sideTable_4",
                                                  "pumpkin371"};
  Json steps = Json::array();
  for (int round = 0; round < 4; ++round)
    for (const std::string& p : points)
      steps.push_back({{"walkTo", p}, {"radius", 2.5}, {"sight", false}, {"timeout", 40}});
  return {{"route", "benchmark rounds in " + scene}, {"steps", steps}};
}

// A fresh game: statics at their start values, every component class, every engine system,
// a data folder of its own (removed afterwards), a seeded generator.
class Game {
 public:
  explicit Game(uint64_t seed = kSeed) {
    ResetStatics();
    duskhouse::RegisterAllComponents();
    char pattern[] = "/tmp/dh-bench-XXXXXX";
    if (const char* d = mkdtemp(pattern)) dir_ = d;
    dh::WorldConfig config;
    const char* env = std::getenv("DH_ASSETS");
    config.assetsDir = env && *env ? env : DH_ASSETS_DIR;
    config.seeded = true;
    config.seed = seed;
    world = std::make_unique<dh::World>(config);
    dh::EngineOptions options;
    options.dataDir = dir_;
    dh::InstallEngineSystems(*world, options);
  }
  ~Game() {
    world.reset();
    ResetStatics();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  static void ResetStatics() { duskhouse::ResetProcessState(); }

  // Loads a chapter, starts the walk, and plays past its opening (a held flying shot in
  // chapter 2) and one more second.
  bool StartChapter(const std::string& scene) {
    route = &world->Install<duskhouse::AutoplayRoute>(std::make_unique<BenchRoute>(*world));
    route->SetQuitAtEnd(false);
    if (!world->scenes().LoadScene(scene)) return false;
    world->step(kDt);
    if (!route->Load(WalkRoute(scene), "benchmark")) return false;
    for (int i = 0; i < 60 * 30 && VG::VariblesGlobal::PauseGame; ++i) world->step(kDt);
    for (int i = 0; i < kWarmFrames; ++i) Step();
    return world->scenes().activeSceneName() == scene;
  }

  // One frame; a finished or failed walk starts its rounds again from where the player is.
  void Step() {
    world->step(kDt);
    RestartWalkWhenDone();
  }
  void RestartWalkWhenDone() {
    if (route && (route->finished() || route->failed())) {
      ++restarts;
      route->Load(WalkRoute(world->scenes().activeSceneName()), "benchmark");
    }
  }

  int ActiveEnemies() const {
    std::vector<dh::GameObject*> bots;
    world->FindGameObjectsWithTag("Bot", bots);
    return static_cast<int>(bots.size());
  }

  std::unique_ptr<dh::World> world;
  duskhouse::AutoplayRoute* route = nullptr;
  int restarts = 0;

 private:
  std::string dir_;
};

// Exclusive time per phase: a nested phase's time is taken out of the phase around it. System
// phases are kept per system (by class name), so "agents" and "animators" come apart.
class PhaseTimer : public dh::FrameProbe {
 public:
  void Enter(dh::FramePhase phase, const dh::EngineSystem* system) override {
    stack_.push_back({phase, system, Clock::now(), Clock::duration::zero()});
    if (phase == dh::FramePhase::Cast) {
      bool inUpdate = false;
      for (const Open& o : stack_)
        if (o.phase == dh::FramePhase::Update) inUpdate = true;
      ++(inUpdate ? updateCasts : otherCasts);
    }
  }
  void Leave(dh::FramePhase, const dh::EngineSystem*) override {
    const Open o = stack_.back();
    stack_.pop_back();
    const Clock::duration total = Clock::now() - o.start;
    totals_[Key(o.phase, o.system)] += total - o.children;
    if (!stack_.empty()) stack_.back().children += total;
  }

  // Microseconds per frame by bucket name.
  std::map<std::string, double> PerFrame(int frames) const {
    std::map<std::string, double> out;
    for (const auto& [key, d] : totals_) out[key] += Us(d) / frames;
    return out;
  }
  const std::map<std::string, Clock::duration>& totals() const { return totals_; }
  void Reset() {
    totals_.clear();
    updateCasts = otherCasts = 0;
  }

  long updateCasts = 0;  // casts made by components in Update (the enemies' sight rays)
  long otherCasts = 0;   // tap picking, the route's own sight checks, ground probes

 private:
  struct Open {
    dh::FramePhase phase;
    const dh::EngineSystem* system;
    Clock::time_point start;
    Clock::duration children;
  };

  std::string Key(dh::FramePhase phase, const dh::EngineSystem* system) {
    std::string name = dh::FramePhaseName(phase);
    if (!system) return name;
    for (const auto& [s, n] : names_)
      if (s == system) return name + "." + n;
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(*system).name(), nullptr, nullptr, &status);
    std::string n = status == 0 && d ? d : typeid(*system).name();
    std::free(d);
    if (size_t colon = n.rfind("::"); colon != std::string::npos) n = n.substr(colon + 2);
    names_.push_back({system, n});
    return name + "." + n;
  }

  std::vector<Open> stack_;
  std::map<std::string, Clock::duration> totals_;
  std::vector<std::pair<const dh::EngineSystem*, std::string>> names_;
};

// The phases as the frame order names them, summed from the probe's buckets.
void ReportPhases(benchmark::State& state, const PhaseTimer& timer, int frames) {
  const auto per = timer.PerFrame(frames);
  auto sum = [&per](std::initializer_list<const char*> prefixes) {
    double t = 0;
    for (const auto& [k, v] : per)
      for (const char* p : prefixes)
        if (k.rfind(p, 0) == 0) t += v;
    return t;
  };
  state.counters["us_components"] =
      sum({"starts", "fixed_update", "update", "late_update", "gui", "timers", "flush"});
  state.counters["us_physics_step"] = sum({"physics_simulate"});
  state.counters["us_trigger_dispatch"] = sum({"physics_events"});
  state.counters["us_agents"] = sum({"after_update.Navigation"});
  state.counters["us_animators"] = sum({"after_update.AnimatorSystem"});
  state.counters["us_casts"] = sum({"cast"});
  state.counters["us_controller"] = sum({"controller_move"});
  state.counters["us_ui_pointer"] = sum({"pointer"});
  state.counters["us_render_audio_route"] = sum({"render", "async", "after_update.AudioSystem"});
  state.counters["sight_rays_per_frame"] = static_cast<double>(timer.updateCasts) / frames;
  double all = 0;
  for (const auto& [k, v] : per) all += v;
  state.counters["us_probed_total"] = all;
  for (const auto& [k, v] : per)
    if (v >= 0.5) state.counters["us." + k] = v;
}

void BM_ChapterFrame(benchmark::State& state, const char* scene) {
  Game g;
  if (!g.StartChapter(scene)) {
    state.SkipWithError("the chapter did not start");
    return;
  }
  const int enemies = g.ActiveEnemies();
  dh::GameObject* player = g.world->Find("FPSController");
  dh::Vec3 last = player ? player->transform().position() : dh::Vec3();
  double walked = 0;
  std::vector<double> frameUs;
  frameUs.reserve(kFrames);
  long long quietAllocs = 0, creatingAllocs = 0, quietBullet = 0, quietBulletBlocks = 0, walkerAllocs = 0;
  long quietFrames = 0, quietFramesAllocating = 0, creatingFrames = 0;
  double loadFrameUs = 0;
  uint64_t created = 0;
  const bool trace = std::getenv("DH_BENCH_TRACE_ALLOCS") != nullptr;
  if (trace) {
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before the frames are watched
  }
  for (auto _ : state) {
    const uint64_t objectsBefore = g.world->createdObjectCount();
    const uint64_t startsBefore = g.world->startedComponentCount();
    const long long allocsBefore = gAllocs.load(std::memory_order_relaxed);
    const dh::BulletAllocatorStats bulletBefore = dh::BulletAllocations();
    const long long walkerBefore = gWalkerAllocs.load(std::memory_order_relaxed);
    gTraceCount = 0;
    gTracing = trace;
    const int loadsBefore = g.world->scenes().loadCount();
    const Clock::time_point t0 = Clock::now();
    g.world->step(kDt);
    const double us = Us(Clock::now() - t0);
    // A frame that loads a scene (chapter 2 is reloaded after the dog's catch) is a load,
    // measured by BM_SceneLoadWarm; its time is kept apart from the frames of play.
    if (g.world->scenes().loadCount() != loadsBefore) loadFrameUs = std::max(loadFrameUs, us);
    else frameUs.push_back(us);
    gTracing = false;
    const long long allocs = gAllocs.load(std::memory_order_relaxed) - allocsBefore;
    const dh::BulletAllocatorStats bulletAfter = dh::BulletAllocations();
    const long long bullet = static_cast<long long>(bulletAfter.heapTakes - bulletBefore.heapTakes);
    const long long bulletBlocks = static_cast<long long>(bulletAfter.allocations - bulletBefore.allocations);
    walkerAllocs += gWalkerAllocs.load(std::memory_order_relaxed) - walkerBefore;
    g.RestartWalkWhenDone();  // the benchmark's own work, not the game's
    const uint64_t made = g.world->createdObjectCount() - objectsBefore;
    // A frame that starts components finishes making the objects of the frame before.
    const bool starting = g.world->startedComponentCount() != startsBefore;
    if (made == 0 && !starting && allocs + bullet > 0 && trace) {
      std::fprintf(stderr, "== %lld allocations (%lld of them Bullet's from the heap) on a quiet frame at %.2f s\n", allocs + bullet, bullet, g.world->time().timeAsDouble());
      for (int i = 0; i < gTraceCount; ++i) {
        std::fprintf(stderr, "-- allocation %d\n", i);
        backtrace_symbols_fd(gTraces[i], gTraceDepths[i], 2);
      }
    }
    if (made == 0 && !starting) {
      ++quietFrames;
      quietAllocs += allocs;
      quietBullet += bullet;
      quietBulletBlocks += bulletBlocks;
      if (allocs) ++quietFramesAllocating;
    } else {
      ++creatingFrames;
      creatingAllocs += allocs;
      created += made;
    }
    if (player) {
      const dh::Vec3 now = player->transform().position();
      walked += std::min(1.0f, dh::Vec3::Distance(last, now));  // a respawn is no walk
      last = now;
    }
  }
  state.counters["median_us"] = Percentile(frameUs, 0.5);
  state.counters["p99_us"] = Percentile(frameUs, 0.99);
  state.counters["max_us"] = Percentile(frameUs, 1.0);
  state.counters["max_load_frame_us"] = loadFrameUs;
  state.counters["quiet_allocs_per_frame"] = quietFrames ? static_cast<double>(quietAllocs) / quietFrames : 0;
  state.counters["quiet_frames_allocating"] = static_cast<double>(quietFramesAllocating);
  // Bullet's on the same frames: blocks it took from the heap (through the pool), and blocks
  // the pool handed it again.
  state.counters["quiet_bullet_heap_per_frame"] = quietFrames ? static_cast<double>(quietBullet) / quietFrames : 0;
  state.counters["quiet_bullet_blocks_per_frame"] = quietFrames ? static_cast<double>(quietBulletBlocks) / quietFrames : 0;
  state.counters["bullet_pooled"] = dh::BulletAllocations().pooled ? 1 : 0;
  state.counters["walker_allocs"] = static_cast<double>(walkerAllocs);
  state.counters["creating_frames"] = static_cast<double>(creatingFrames);
  state.counters["allocs_per_created_object"] = created ? static_cast<double>(creatingAllocs) / created : 0;
  state.counters["enemies"] = enemies;
  state.counters["walked_m"] = walked;
  state.counters["catches"] = VG::VariblesGlobal::Death;
  state.counters["walk_restarts"] = g.restarts;
  if (auto* physics = g.world->Get<dh::PhysicsWorld>()) {
    state.counters["bodies"] = physics->bullet().bodyCount(false);
    state.counters["bodies_awake"] = physics->bullet().bodyCount(true);
    state.counters["manifolds"] = physics->bullet().manifoldCount();
    state.counters["colliders"] = physics->colliderCount();
  }
}
BENCHMARK_CAPTURE(BM_ChapterFrame, game, "game")->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChapterFrame, game2, "game2")->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_ChapterPhases(benchmark::State& state, const char* scene) {
  Game g;
  if (!g.StartChapter(scene)) {
    state.SkipWithError("the chapter did not start");
    return;
  }
  PhaseTimer timer;
  g.world->SetFrameProbe(&timer);
  int frames = 0;
  // The slowest frame's phases, to say what a max_us of BM_ChapterFrame is made of.
  double worstUs = 0;
  int worstFrame = 0;
  std::map<std::string, Clock::duration> worst;
  for (auto _ : state) {
    const auto before = timer.totals();
    const auto t0 = Clock::now();
    g.Step();
    const double us = Us(Clock::now() - t0);
    if (us > worstUs) {
      worstUs = us;
      worstFrame = frames;
      worst = timer.totals();
      for (const auto& [k, d] : before) worst[k] -= d;
    }
    ++frames;
  }
  g.world->SetFrameProbe(nullptr);
  ReportPhases(state, timer, frames);
  state.counters["worst_us"] = worstUs;
  std::vector<std::pair<double, std::string>> parts;
  for (const auto& [k, d] : worst)
    if (Us(d) >= 1) parts.push_back({Us(d), k});
  std::sort(parts.rbegin(), parts.rend());
  std::fprintf(stderr, "%s: slowest frame %d of %d, %.0f us:", scene, worstFrame, frames, worstUs);
  for (size_t i = 0; i < parts.size() && i < 5; ++i) std::fprintf(stderr, " %s %.0f", parts[i].second.c_str(), parts[i].first);
  std::fprintf(stderr, "\n");
}
BENCHMARK_CAPTURE(BM_ChapterPhases, game, "game")->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChapterPhases, game2, "game2")->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The frame that applies the load, timed alone; a new game (and a cold scene cache) each time.
void BM_SceneLoad(benchmark::State& state, const char* scene) {
  PhaseTimer timer;
  int loads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Game>();
    g->world->scenes().LoadScene(scene);
    g->world->SetFrameProbe(&timer);
    state.ResumeTiming();
    g->world->step(kDt);
    state.PauseTiming();
    g->world->SetFrameProbe(nullptr);
    if (g->world->scenes().activeSceneName() != scene) state.SkipWithError("the scene did not load");
    ++loads;
    g.reset();
    state.ResumeTiming();
  }
  const auto per = timer.PerFrame(loads);
  double systems = 0;
  for (const auto& [k, v] : per) {
    if (k.rfind("scene_loaded.", 0) == 0) systems += v;
    if (v >= 100) state.counters["ms." + k] = v / 1000;
  }
  state.counters["ms_build_and_awake"] = (per.count("scene_load") ? per.at("scene_load") : 0) / 1000;
  state.counters["ms_systems_on_load"] = systems / 1000;
  state.counters["ms_start"] = (per.count("starts") ? per.at("starts") : 0) / 1000;
}
BENCHMARK_CAPTURE(BM_SceneLoad, game, "game")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, game2, "game2")->Iterations(5)->Unit(benchmark::kMillisecond);

// The load frame of a scene the process has loaded before, as a player meets it: back to the
// chapter from the menu, or the chapter reloaded after a dog's catch. One game; each load comes
// after a frame of the menu scene in between.
void BM_SceneLoadWarm(benchmark::State& state, const char* scene) {
  Game g;
  g.world->scenes().LoadScene(scene);
  g.world->step(kDt);
  PhaseTimer timer;
  int loads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g.world->scenes().LoadScene("main");
    g.world->step(kDt);
    g.world->scenes().LoadScene(scene);
    g.world->SetFrameProbe(&timer);
    state.ResumeTiming();
    g.world->step(kDt);
    state.PauseTiming();
    g.world->SetFrameProbe(nullptr);
    if (g.world->scenes().activeSceneName() != scene) state.SkipWithError("the scene did not load");
    ++loads;
    state.ResumeTiming();
  }
  const auto per = timer.PerFrame(loads);
  state.counters["ms_build_and_awake"] = (per.count("scene_load") ? per.at("scene_load") : 0) / 1000;
  state.counters["ms_start"] = (per.count("starts") ? per.at("starts") : 0) / 1000;
}
BENCHMARK_CAPTURE(BM_SceneLoadWarm, game, "game")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoadWarm, game2, "game2")->Iterations(5)->Unit(benchmark::kMillisecond);

// One object made in a warm chapter 1, as the game makes them (Instantiate), then destroyed and
// flushed with the frame; the frames themselves allocate nothing, so what is counted is the
// object's.
void BM_CreateEffect(benchmark::State& state, const char* prefab) {
  Game g;
  if (!g.StartChapter("game")) {
    state.SkipWithError("the chapter did not start");
    return;
  }
  dh::World& w = *g.world;
  for (int i = 0; i < 10; ++i) {  // the first ones fill the clip and resource caches
    w.Destroy(w.Instantiate(prefab));
    g.Step();
  }
  long long allocs = 0, frameAllocs = 0;
  int made = 0;
  for (auto _ : state) {
    const long long before = gAllocs.load(std::memory_order_relaxed);
    dh::GameObject* go = w.Instantiate(prefab);
    allocs += gAllocs.load(std::memory_order_relaxed) - before;
    made += go != nullptr;
    w.Destroy(go);
    const long long beforeFrame = gAllocs.load(std::memory_order_relaxed);
    g.Step();
    frameAllocs += gAllocs.load(std::memory_order_relaxed) - beforeFrame;
  }
  if (made == 0) state.SkipWithError("the prefab gave no object");
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs_create"] = static_cast<double>(allocs) / n;
  state.counters["allocs_frame_destroying"] = static_cast<double>(frameAllocs) / n;
}
BENCHMARK_CAPTURE(BM_CreateEffect, SoundPut, "Sound/SoundPut")->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CreateEffect, kickSound, "sound/kickSound")->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CreateEffect, BoxEmu, "BoxEmu")->Iterations(200)->Unit(benchmark::kMicrosecond);

// ---- scaling: n grannies hunting a player on an open level ----

// Walks the player round a circle on the deck with its controller.
class BenchDeckWalker : public dh::Component {
  DH_COMPONENT(BenchDeckWalker, dh::Component)
 public:
  void Update() override {
    auto* cc = gameObject().GetComponent<dh::CharacterController>();
    if (!cc) return;
    angle_ += 0.6f * world().time().deltaTime();
    fall_ = cc->isGrounded() ? -1.0f : fall_ - 9.81f * world().time().deltaTime();
    const dh::Vec3 v(std::cos(angle_) * 2.0f, fall_, std::sin(angle_) * 2.0f);
    cc->Move(v * world().time().deltaTime());
  }

 private:
  float angle_ = 0;
  float fall_ = 0;
};
DH_REFLECT(BenchDeckWalker) {}

Json Box(const char* name, dh::Vec3 p, dh::Vec3 s) {
  return {{"name", name},
          {"static", true},
          {"position", {p.x, p.y, p.z}},
          {"scale", {s.x, s.y, s.z}},
          {"components", Json::array({{{"type", "BoxCollider"}}})}};
}

// A 90 m square yard with pillars every 10 m (they break the lines of sight), a 3 m high deck
// in the middle that the enemies cannot climb (so nobody is caught and every one keeps
// hunting), the player walking round on it, and n grannies spread over the yard.
Json ScalingLevel(int n) {
  Json objects = Json::array();
  objects.push_back(Box("Yard", {0, -0.5f, 0}, {90, 1, 90}));
  for (int i = -4; i <= 4; ++i)
    for (int k = -4; k <= 4; ++k)
      if (std::abs(i) > 1 || std::abs(k) > 1) objects.push_back(Box("Pillar", {i * 10.0f, 1.5f, k * 10.0f}, {1.2f, 3, 1.2f}));
  objects.push_back(Box("Deck", {0, 1.5f, 0}, {8, 3, 8}));
  objects.push_back({{"name", "SpawnPoint"}, {"position", {0, 3.2f, 0}}});
  objects.push_back({{"name", "CameraGrandMA"}});
  objects.push_back({{"name", "FPSController"},
                     {"layer", "IgnoreRaycast"},
                     {"position", {0, 3.1f, -3.3f}},  // the walk's circle is centred on the deck
                     {"components", Json::array({{{"type", "CharacterController"}, {"height", 1.8}, {"radius", 0.35}},
                                                 {{"type", "BenchDeckWalker"}}})},
                     {"children", Json::array({{{"name", "Head"},
                                                {"tag", "PlayerHead"},
                                                {"position", {0, 0.8f, 0}},
                                                {"components", Json::array({{{"type", "SphereCollider"}, {"radius", 0.2}}})}}})}});
  // A ring of rings out from the deck, 1.5 m apart, starting where the yard is clear.
  int placed = 0;
  for (float r = 9; placed < n; r += 1.5f) {
    const int onRing = static_cast<int>(2 * 3.14159f * r / 1.5f);
    for (int j = 0; j < onRing && placed < n; ++j, ++placed) {
      const float a = 2 * 3.14159f * static_cast<float>(j) / static_cast<float>(onRing) + r;
      objects.push_back({{"prefab", "Enemies/GrandMA"}, {"position", {r * std::cos(a), 0, r * std::sin(a)}}});
    }
  }
  return {{"objects", objects},
          {"settings",
           {{"navmesh", {{"agentRadius", 0.35}, {"agentHeight", 1.8}, {"agentClimb", 0.4}, {"agentSlope", 45},
                         {"cellSize", 0.25}, {"cellHeight", 0.1}}}}}};
}

std::map<int, double>& ScalingMedians() {
  static std::map<int, double> m;
  return m;
}
std::map<int, std::map<std::string, double>>& ScalingPhases() {
  static std::map<int, std::map<std::string, double>> m;
  return m;
}

void BM_EnemyScaling(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Game g;
  BenchDeckWalker::StaticType();
  g.world->scenes().AddScene("bench_yard", ScalingLevel(n));
  g.world->scenes().LoadScene("bench_yard");
  for (int i = 0; i < 60 * 8; ++i) g.world->step(kDt);  // past the classic opening search
  const int enemies = g.ActiveEnemies();
  std::vector<double> frameUs;
  frameUs.reserve(static_cast<size_t>(state.max_iterations));
  long long allocs = 0;
  for (auto _ : state) {
    const long long before = gAllocs.load(std::memory_order_relaxed);
    const Clock::time_point t0 = Clock::now();
    g.world->step(kDt);
    frameUs.push_back(Us(Clock::now() - t0));
    allocs += gAllocs.load(std::memory_order_relaxed) - before;
  }
  // The breakdown from a further stretch with the probe on.
  PhaseTimer timer;
  g.world->SetFrameProbe(&timer);
  constexpr int kProbed = 300;
  for (int i = 0; i < kProbed; ++i) g.world->step(kDt);
  g.world->SetFrameProbe(nullptr);
  ReportPhases(state, timer, kProbed);

  const double median = Percentile(frameUs, 0.5);
  state.counters["median_us"] = median;
  state.counters["p99_us"] = Percentile(frameUs, 0.99);
  state.counters["enemies"] = enemies;
  state.counters["seen_now"] = VG::VariblesGlobal::MaSee;
  if (auto* physics = g.world->Get<dh::PhysicsWorld>()) {
    state.counters["contact_pairs"] = physics->bullet().contactPairCount();
    state.counters["broadphase_pairs"] = physics->bullet().broadphasePairCount();
    state.counters["manifolds"] = physics->bullet().manifoldCount();
  }
  state.counters["catches"] = VG::VariblesGlobal::Death;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  ScalingMedians()[n] = median;
  ScalingPhases()[n] = {{"sight", state.counters["us_casts"]}, {"agents", state.counters["us_agents"]},
                        {"components", state.counters["us_components"]},
                        {"physics", state.counters["us_physics_step"]}};
  // The least-squares line through every size measured so far: the cost of one more enemy.
  const auto& m = ScalingMedians();
  if (m.size() >= 2) {
    auto fit = [](const std::vector<std::pair<double, double>>& pts, double& r2) {
      double sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
      for (auto [x, y] : pts) sx += x, sy += y, sxx += x * x, sxy += x * y, syy += y * y;
      const double k = static_cast<double>(pts.size());
      const double slope = (k * sxy - sx * sy) / (k * sxx - sx * sx);
      const double num = k * sxy - sx * sy;
      r2 = num * num / ((k * sxx - sx * sx) * (k * syy - sy * sy));
      return slope;
    };
    std::vector<std::pair<double, double>> frame, sight, agents, physicsStep;
    for (auto [size, us] : m) {
      frame.push_back({static_cast<double>(size), us});
      sight.push_back({static_cast<double>(size), ScalingPhases()[size]["sight"]});
      agents.push_back({static_cast<double>(size), ScalingPhases()[size]["agents"]});
      physicsStep.push_back({static_cast<double>(size), ScalingPhases()[size]["physics"]});
    }
    double r2 = 0, r2s = 0, r2a = 0, r2p = 0;
    state.counters["slope_us_per_enemy"] = fit(frame, r2);
    state.counters["fit_r2"] = r2;
    state.counters["fit_sizes"] = static_cast<double>(m.size());
    state.counters["sight_slope_us"] = fit(sight, r2s);
    state.counters["agents_slope_us"] = fit(agents, r2a);
    state.counters["physics_slope_us"] = fit(physicsStep, r2p);
  }
}
BENCHMARK(BM_EnemyScaling)->Arg(3)->Arg(10)->Arg(30)->Arg(60)->Arg(100)->Arg(300)->Iterations(600)->Unit(benchmark::kMicrosecond);

// A whole process as the game runs headless: chapter 1 for a minute of frames. The process is
// started by a fresh copy of this binary (--peak-rss-of), which waits for it and prints its
// ru_maxrss: a child exec'd straight from this process would inherit this process's own peak.
void BM_PeakMemoryChapter1(benchmark::State& state) {
  double peakMb = 0;
  for (auto _ : state) {
    char pattern[] = "/tmp/dh-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    std::vector<std::string> args = {"/proc/self/exe", "--peak-rss-of", DH_DUSKHOUSE_EXE, "--headless", "--scene",
                                     "game", "--frames", "3600", "--seed", "7", "--assets", DH_ASSETS_DIR,
                                     "--data-dir", dir ? dir : "/tmp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) break;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[64];
    for (ssize_t r; started == 0 && (r = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(r));
    close(out[0]);
    int status = 0;
    if (started == 0) waitpid(pid, &status, 0);
    if (started != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
      state.SkipWithError("the headless run failed");
    } else {
      peakMb = std::max(peakMb, std::atof(text.c_str()) / 1024.0);
    }
    std::error_code ec;
    if (dir) std::filesystem::remove_all(dir, ec);
  }
  state.counters["peak_rss_mb"] = peakMb;
}
BENCHMARK(BM_PeakMemoryChapter1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Runs argv as a child and prints its peak resident memory (KiB); the exit code is the child's.
int PeakRssOf(char** argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv);
    _exit(127);
  }
  if (pid < 0) return 1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return 1;
  std::printf("%ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--peak-rss-of") return PeakRssOf(argv + 2);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
