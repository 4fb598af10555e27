// Navigation costs: navmesh build for a house, crowd update per agent, one path query across
// the house, and doors carving the navmesh (NavMeshObstacle): what a frame costs with doors
// standing still, and what a door swinging shut or open adds to its frame.
//
// Goals: build under 50 ms; crowd under 3 us per agent per frame; path query under 20 us;
// doors that stand still cost under 100 ns a frame (seven of them) and allocate nothing; a
// frame with a door toggle under 50 us.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <new>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/World.h"
#include "nav/NavBake.h"
#include "nav/NavComponents.h"
#include "nav/NavCrowd.h"
#include "nav/NavGeometry.h"
#include "nav/NavMesh.h"
#include "nav/NavMeshBuilder.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshObstacle.h"
#include "nav/NavMeshPath.h"
#include "nav/Navigation.h"
#include "platform/nav/NavTestHouse.h"

// Counts heap allocations, to show that a frame of walking agents makes none. Not inlined,
// so that the compiler does not pair malloc and free across them and warn.
static std::atomic<long> gAllocations{0};
__attribute__((noinline)) void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using dh::NavGeometry;
using dh::Vec3;

using namespace dh::navtest::house;

std::unique_ptr<dh::NavMesh> BuildHouse() {
  static const NavGeometry house = House();
  return dh::NavMeshBuilder::Build(house, {});
}

void BM_NavMeshBuildHouse(benchmark::State& state) {
  const NavGeometry house = House();
  for (auto _ : state) {
    auto mesh = dh::NavMeshBuilder::Build(house, {});
    if (!mesh) state.SkipWithError("house gave no navmesh");
    benchmark::DoNotOptimize(mesh.get());
  }
  state.counters["triangles"] = house.triangleCount();
  state.counters["polygons"] = BuildHouse()->polygonCount();
}
BENCHMARK(BM_NavMeshBuildHouse)->Unit(benchmark::kMillisecond);

// What a scene load does instead of the build above when the house is baked: hash the gathered
// input, read and check the file, and hand Detour its tile.
void BM_NavMeshLoadBakedHouse(benchmark::State& state) {
  const NavGeometry house = House();
  const dh::NavMeshBuildSettings settings;
  const std::string path = (std::filesystem::temp_directory_path() / "dh-bench-house-navmesh.bin").string();
  std::vector<unsigned char> tile;
  std::string why;
  if (!dh::NavMeshBuilder::Build(house, settings, &why, &tile) ||
      !dh::NavBakeWrite(path, dh::NavBakeHash(house, settings), tile, &why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  for (auto _ : state) {
    const uint64_t hash = dh::NavBakeHash(house, settings);
    if (dh::NavBakeRead(path, hash, tile, &why) != dh::NavBakeStatus::Loaded) state.SkipWithError("bake refused");
    auto mesh = dh::NavMeshBuilder::FromTile(tile, &why);
    if (!mesh) state.SkipWithError("tile refused");
    benchmark::DoNotOptimize(mesh.get());
  }
  state.counters["bytes"] = static_cast<double>(tile.size());
  std::error_code ec;
  std::filesystem::remove(path, ec);
}
BENCHMARK(BM_NavMeshLoadBakedHouse)->Unit(benchmark::kMillisecond);

// Agents walking between random points of the house, re-targeted when they arrive; one
// iteration is one 60 Hz frame of the whole crowd.
void BM_CrowdUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto mesh = BuildHouse();
  dh::NavCrowd crowd(*mesh);  // grows to fit the agents, as in the game
  uint32_t seed = 12345;
  auto rnd = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  auto randomPoint = [&] { return Vec3(rnd(0.5f, kW - 0.5f), rnd(0, 1) < 0.5f ? 0.0f : kStorey, rnd(0.5f, kD - 0.5f)); };
  std::vector<int> ids;
  for (int tries = 0; static_cast<int>(ids.size()) < n && tries < n * 20; ++tries) {
    dh::NavAgentParams p;
    p.radius = 0.35f;
    const int id = crowd.AddAgent(randomPoint(), p);
    if (id >= 0 && crowd.SetDestination(id, randomPoint())) ids.push_back(id);
  }
  if (static_cast<int>(ids.size()) < n) state.SkipWithError("could not place the agents");
  for (int i = 0; i < 120; ++i) crowd.Update(1.0f / 60);  // past the first path searches
  for (auto _ : state) {
    for (int id : ids)
      if (crowd.arrived(id) || !crowd.hasDestination(id)) crowd.SetDestination(id, randomPoint());
    crowd.Update(1.0f / 60);
  }
  state.counters["per_agent"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdUpdate)->Arg(3)->Arg(6)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

// From the far corner of the ground floor to the far corner upstairs, via the staircase.
void BM_PathQueryAcrossHouse(benchmark::State& state) {
  auto mesh = BuildHouse();
  dh::NavMeshPath path;
  const Vec3 from(0.8f, 0, 0.8f), to(kW - 0.8f, kStorey, kD - 0.8f);
  if (!mesh->CalculatePath(from, to, path) || !path.complete()) state.SkipWithError("no complete path across the house");
  state.counters["corners"] = static_cast<double>(path.corners().size());
  state.counters["metres"] = path.length();
  for (auto _ : state) {
    mesh->CalculatePath(from, to, path);
    benchmark::DoNotOptimize(path.corners().data());
  }
}
BENCHMARK(BM_PathQueryAcrossHouse)->Unit(benchmark::kMicrosecond);

// The house as the triangles of one object, for a World-level run.
class HouseSource : public dh::NavGeometrySource {
 public:
  bool IsMovingBody(const dh::GameObject&) const override { return false; }
  void AppendSolidTriangles(const dh::GameObject& obj, std::vector<Vec3>& out) const override {
    static const NavGeometry house = House();
    if (obj.name() == "House") out.insert(out.end(), house.vertices().begin(), house.vertices().end());
  }
};

// The ground floor's seven inner doorways, each with a door leaf hinged at one jamb: shut
// at load (so each carves its doorway), yaw 90 open.
nlohmann::json HouseDoors() {
  nlohmann::json doors = nlohmann::json::array();
  auto add = [&doors](const std::string& name, Vec3 hinge, bool alongX) {
    const nlohmann::json size = alongX ? nlohmann::json{kDoor, 2.2, 0.07} : nlohmann::json{0.07, 2.2, kDoor};
    const nlohmann::json center = alongX ? nlohmann::json{kDoor * 0.5f, 1.1, 0} : nlohmann::json{0, 1.1, kDoor * 0.5f};
    doors.push_back({{"name", name},
                     {"position", {hinge.x, hinge.y, hinge.z}},
                     {"components", nlohmann::json::array({{{"type", "NavMeshObstacle"}, {"size", size}, {"center", center}}})}});
  };
  for (float x : {3.0f, 10.0f, 17.0f}) add("DoorX" + std::to_string(static_cast<int>(x)), {x - kDoor * 0.5f, 0, kD * 0.5f}, true);
  for (float x : {kW / 3, 2 * kW / 3})
    for (float z : {3.5f, 10.5f})
      add("DoorZ" + std::to_string(static_cast<int>(x)) + "_" + std::to_string(static_cast<int>(z)), {x, 0, z - kDoor * 0.5f}, false);
  return doors;
}

// One rendered frame of a World whose only work is n NavMeshAgents walking (crowd update,
// parameter sync, object positions and yaws written); counts the frame's heap allocations.
// With the second argument 1 the house has its seven doors, all standing open (the agents'
// lanes cross the doorways of the middle wall).
void BM_AgentsFrameInWorld(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool withDoors = state.range(1) != 0;
  dh::RegisterNavComponents();
  dh::World world{dh::WorldConfig{"", true, 1}};
  world.Install<dh::Navigation>(std::make_unique<dh::Navigation>(std::make_unique<HouseSource>()));
  nlohmann::json objects = nlohmann::json::array({{{"name", "House"}, {"static", true}}});
  for (int i = 0; i < n; ++i)
    objects.push_back({{"name", "Agent" + std::to_string(i)},
                       {"position", {1.0f, 0, 1.0f + 1.2f * i}},
                       {"components", nlohmann::json::array({{{"type", "NavMeshAgent"}, {"radius", 0.35}}})}});
  const nlohmann::json doors = HouseDoors();
  if (withDoors)
    for (const auto& d : doors) objects.push_back(d);
  world.scenes().AddScene("house", {{"objects", objects}});
  world.scenes().LoadScene("house");
  world.step(0);
  if (withDoors)
    for (const auto& d : doors) world.Find(d["name"].get<std::string>())->transform().SetEulerAngles({0, 90, 0});
  std::vector<dh::NavMeshAgent*> agents;
  for (int i = 0; i < n; ++i) agents.push_back(world.Find("Agent" + std::to_string(i))->GetComponent<dh::NavMeshAgent>());
  // Back and forth across the ground floor, each agent on its own lane (agents sent to one
  // point jostle there for ever, which is not what this measures).
  auto end = [](int i, int leg) {
    return leg ? Vec3(kW - 1.0f, 0, kD - 1.0f - 1.2f * i) : Vec3(1.0f, 0, 1.0f + 1.2f * i);
  };
  std::vector<int> leg(static_cast<size_t>(n), 1);
  for (int i = 0; i < n; ++i)
    if (!agents[i]->SetDestination(end(i, 1))) state.SkipWithError("agent not on the mesh");
  for (int i = 0; i < 120; ++i) world.step(1.0f / 60);
  long allocations = 0;
  double walked = 0;
  dh::Transform& first = agents[0]->transform();
  for (auto _ : state) {
    const Vec3 was = first.position();
    for (int i = 0; i < n; ++i)
      if (agents[i]->hasPath() && agents[i]->velocity() == Vec3::zero()) {
        leg[i] ^= 1;
        agents[i]->SetDestination(end(i, leg[i]));
      }
    const long before = gAllocations.load(std::memory_order_relaxed);
    world.step(1.0f / 60);
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    walked += Vec3::Distance(was, first.position());
  }
  // Shows the agents are walking (the first one's mean speed, m/s).
  state.counters["speed"] = walked / (static_cast<double>(state.iterations()) / 60.0);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["per_agent"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AgentsFrameInWorld)->Args({3, 0})->Args({6, 0})->Args({6, 1})->Unit(benchmark::kMicrosecond);

// The per-frame look at the seven doors of the house while none of them moves (what every
// frame pays for having doors at all).
void BM_IdleDoorsCheck(benchmark::State& state) {
  dh::RegisterNavComponents();
  dh::World world{dh::WorldConfig{"", true, 1}};
  auto& nav = world.Install<dh::Navigation>(std::make_unique<dh::Navigation>(std::make_unique<HouseSource>()));
  nlohmann::json objects = nlohmann::json::array({{{"name", "House"}, {"static", true}}});
  for (const auto& d : HouseDoors()) objects.push_back(d);
  world.scenes().AddScene("house", {{"objects", objects}});
  world.scenes().LoadScene("house");
  world.step(0);
  if (nav.obstacleCount() != 7) state.SkipWithError("the doors are missing");
  long allocations = 0;
  for (auto _ : state) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    nav.UpdateObstacles();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["doors"] = nav.obstacleCount();
  state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(BM_IdleDoorsCheck)->Unit(benchmark::kNanosecond);

// A frame in which one door swings (shut, or open again), with six agents walking through
// the house: the door's polygons tested and flagged, and the agents whose way it crosses
// searching again. Alternate frames shut and open; compare with BM_AgentsFrameInWorld/6/1.
void BM_DoorToggleFrame(benchmark::State& state) {
  const int n = 6;
  dh::RegisterNavComponents();
  dh::World world{dh::WorldConfig{"", true, 1}};
  world.Install<dh::Navigation>(std::make_unique<dh::Navigation>(std::make_unique<HouseSource>()));
  nlohmann::json objects = nlohmann::json::array({{{"name", "House"}, {"static", true}}});
  uint32_t seed = 99;
  auto rnd = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  auto randomPoint = [&] { return Vec3(rnd(0.5f, kW - 0.5f), 0, rnd(0.5f, kD - 0.5f)); };
  for (int i = 0; i < n; ++i)
    objects.push_back({{"name", "Agent" + std::to_string(i)},
                       {"position", {1.0f + 3.0f * i, 0, 1.0f}},
                       {"components", nlohmann::json::array({{{"type", "NavMeshAgent"}, {"radius", 0.35}}})}});
  const nlohmann::json doors = HouseDoors();
  for (const auto& d : doors) objects.push_back(d);
  world.scenes().AddScene("house", {{"objects", objects}});
  world.scenes().LoadScene("house");
  world.step(0);
  std::vector<dh::Transform*> leaves;
  std::vector<dh::NavMeshObstacle*> obstacles;
  for (const auto& d : doors) {
    dh::GameObject* door = world.Find(d["name"].get<std::string>());
    leaves.push_back(&door->transform());
    obstacles.push_back(door->GetComponent<dh::NavMeshObstacle>());
    door->transform().SetEulerAngles({0, 90, 0});
  }
  std::vector<dh::NavMeshAgent*> agents;
  for (int i = 0; i < n; ++i) agents.push_back(world.Find("Agent" + std::to_string(i))->GetComponent<dh::NavMeshAgent>());
  for (dh::NavMeshAgent* a : agents)
    if (!a->SetDestination(randomPoint())) state.SkipWithError("agent not on the mesh");
  for (int i = 0; i < 120; ++i) world.step(1.0f / 60);
  long allocations = 0, frames = 0, carved = 0;
  for (const dh::NavMeshObstacle* o : obstacles) carved += o->carvedPolygonCount();
  if (carved == 0) state.SkipWithError("the doors carved nothing");
  for (auto _ : state) {
    state.PauseTiming();
    for (dh::NavMeshAgent* a : agents)
      if (a->hasPath() && a->velocity() == Vec3::zero()) a->SetDestination(randomPoint());
    dh::Transform& leaf = *leaves[static_cast<size_t>(frames / 2) % leaves.size()];
    const bool shut = (frames & 1) == 0;
    state.ResumeTiming();
    leaf.SetEulerAngles({0, shut ? 0.0f : 90.0f, 0});
    const long before = gAllocations.load(std::memory_order_relaxed);
    world.step(1.0f / 60);
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["carved_polys"] = static_cast<double>(carved);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DoorToggleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
