// Per-frame dispatch and name lookup of the object model.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/World.h"

namespace {

class Ticker : public dh::Component {
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

// One frame of a world holding N objects with an Update each; reported per Update call.
void BM_UpdateDispatch(benchmark::State& state) {
  dh::World world(dh::WorldConfig{"", true, 1});
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) world.CreateGameObject("obj" + std::to_string(i))->AddComponent<Ticker>();
  world.step(0.0166f);
  for (auto _ : state) world.step(0.0166f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

void BM_FindByName(benchmark::State& state) {
  dh::World world(dh::WorldConfig{"", true, 1});
  const int n = static_cast<int>(state.range(0));
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) {
    names.push_back("object_" + std::to_string(i));
    world.CreateGameObject(names.back());
  }
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.Find(names[i]));
    i = (i + 7919) % names.size();
  }
}
BENCHMARK(BM_FindByName)->Arg(5000);

}  // namespace

BENCHMARK_MAIN();
