// The animators' per-frame pass over a crowd of rigged figures on the shipped human
// controller, flags flipping as the enemies flip them, with the heap allocations each frame
// makes (the goal is none once the figures are bound).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "anim/AnimComponents.h"
#include "anim/Animator.h"
#include "anim/AnimatorControllerData.h"
#include "anim/AnimatorController.h"
#include "anim/AnimatorSystem.h"
#include "core/World.h"

namespace {
// A running total for the whole process, so only the difference between two readings means
// anything.
std::atomic<long long> gAllocs{0};
}  // namespace

// Replaces the global operator new, so library and benchmark allocations are counted too. Relaxed
// order is enough because the counter guards no other data. malloc(0) may return null, which would
// look like a failure here, hence the minimum of one byte.
__attribute__((noinline)) void* operator new(std::size_t n) {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
// The sized form has to be replaced as well, so that memory from malloc goes back through free
// whichever form the compiler calls.
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

const char* const kFlags[] = {"die", "search", "idle", "attack", "walk"};

dh::Animator* Figure(dh::World& w, int i) {
  dh::GameObject* root = w.CreateGameObject("Fig" + std::to_string(i));
  dh::GameObject* rig = w.CreateGameObject("Rig", &root->transform());
  dh::GameObject* body = w.CreateGameObject("Body", &rig->transform());
  for (const char* n : {"Head", "ArmL", "ArmR"}) w.CreateGameObject(n, &body->transform());
  for (const char* n : {"LegL", "LegR"}) w.CreateGameObject(n, &rig->transform());
  auto* a = root->AddComponent<dh::Animator>();
  a->SetController("Anim/Human");
  return a;
}

void BM_AnimatorFrame(benchmark::State& state) {
  dh::RegisterAnimComponents();
  dh::World world;
  dh::AnimatorSystem& sys = dh::AnimatorSystem::Install(world);
  const int n = static_cast<int>(state.range(0));
  std::vector<dh::Animator*> figs;
  // Checked before any figure is built, since the loop would otherwise time a crowd with nothing
  // to animate.
  if (!world.resources().Load("Anim/Human")) {
    state.SkipWithError("Anim/Human not found (run from the repository root or set DH_ASSETS): no figure would animate");
    return;
  }
  for (int i = 0; i < n; ++i) figs.push_back(Figure(world, i));
  int frame = 0;
  // Frame 0 touches figures 0, 5, 10 and so on, frame 25 touches 1, 6, 11, and frame 125 is back
  // at 0. The warm-up and the timed loop share this counter, so the timed frames carry on from
  // 100.
  auto flip = [&] {
    // Every 25 frames a fifth of the figures changes flag, as a patrol/search/attack would.
    if (frame % 25 == 0)
      for (int i = frame / 25 % 5; i < n; i += 5) {
        dh::Animator* a = figs[static_cast<size_t>(i)];
        // Clearing all five first leaves exactly one flag set, whatever was set before.
        for (const char* f : kFlags) a->SetBool(f, false);
        a->SetBool(kFlags[(frame / 25 + i) % 5], true);
      }
    ++frame;
  };
  for (int i = 0; i < 100; ++i) {  // bind and settle
    flip();
    sys.AfterUpdate(world, 0.0167f);
  }
  // Read after the warm-up, so that building and binding the figures stay out of the count.
  const long long before = gAllocs.load();
  long long frames = 0;
  for (auto _ : state) {
    flip();
    sys.AfterUpdate(world, 0.0167f);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(gAllocs.load() - before) / static_cast<double>(frames);
  state.counters["figures"] = n;
}
BENCHMARK(BM_AnimatorFrame)->Arg(3)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_ParseHumanController(benchmark::State& state) {
  dh::RegisterAnimComponents();
  dh::World world;
  const nlohmann::json* res = world.resources().Load("Anim/Human");
  const nlohmann::json* body = res ? dh::AnimatorController::FindIn(*res) : nullptr;
  if (!body) {
    state.SkipWithError("Anim/Human not found (run from the repository root or set DH_ASSETS)");
    return;
  }
  // The JSON is loaded outside the loop, so only Parse is timed, each pass filling a fresh object.
  // The empty callback drops whatever Parse reports.
  for (auto _ : state) {
    dh::AnimatorControllerData d;
    dh::AnimatorControllerData::Parse(*body, d, [](std::string_view) {});
    benchmark::DoNotOptimize(d.states.size());
  }
}
BENCHMARK(BM_ParseHumanController)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
