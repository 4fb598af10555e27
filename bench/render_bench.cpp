// Frame time of the window build at 1280x720 (SDL's offscreen driver, llvmpipe here):
//  - BM_Chapter1Frame: chapter 1 ("game", the real house with its lamps, fog, enemies and
//    HUD) after its opening walk, the world stepped as in the game and the main camera then
//    moved along a fixed path through the rooms of both floors;
//  - BM_LookdevFrame: the lookdev scene of glTF meshes and materials, with model load times
//    and texture memory;
//  - BM_HouseFrame: a synthetic house of box rooms (a few thousand primitives, 8 lamps, fog,
//    a HUD of Chinese text), for comparing with the figures taken before chapter 1 existed.
// The figures are the median and 95th-percentile frame (step + draw + GL finish), the CPU
// time per frame of the game's thread and of llvmpipe's rasteriser threads, draw calls and
// triangles per frame, the renderer's own heap allocations per frame once warm (the goal is
// none) and the process's peak memory.
//
// Two cores: LP_NUM_THREADS=2 taskset -c 0,1 build/release/bench_render
// BENCH_WIDTH=<pixels> (16:9) and BENCH_RENDER_SCALE=<0.25..1> override the window's defaults;
// BENCH_SHOTS=<folder> writes a few frames of the chapter's path as PNGs (to see what it drew).
// Each frame ends with glFinish, so frames never overlap (the figures of docs/performance.md);
// BENCH_PACING=game ends them as the game's window does instead (GlRenderer::EndFrame: the next
// frame's step and submission overlap this one's rasterising), which is the game's frame rate.
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameComponents.h"
#include "render/Camera.h"
#include "render/RenderComponents.h"
#include "ui/EventSystem.h"
#include "ui/UiComponents.h"
#include "window/GameWindow.h"
#include "window/GlRenderer.h"
#include "window/Screenshot.h"

namespace {
std::atomic<long long> gAllocs{0};
}  // namespace

__attribute__((noinline)) void* operator new(std::size_t n) {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Json = nlohmann::json;

Json Box(const char* prim, float x, float y, float z, float sx, float sy, float sz, float r,
         float g, float b) {
  return {
      {"name", "p"},
      {"static", true},
      {"position", {x, y, z}},
      {"scale", {sx, sy, sz}},
      {"components",
       Json::array({{{"type", "MeshRenderer"}, {"primitive", prim}, {"color", {r, g, b, 1}}}})}};
}

// A grid of rooms, 6 m square, each with its floor, ceiling, walls and furniture.
Json House(int roomsX, int roomsZ, int& primitives) {
  Json objects = Json::array();
  primitives = 0;
  auto add = [&](Json j) {
    objects.push_back(std::move(j));
    ++primitives;
  };
  const char* props[] = {"cube", "sphere", "cylinder", "capsule"};
  for (int i = 0; i < roomsX; ++i)
    for (int k = 0; k < roomsZ; ++k) {
      const float cx = static_cast<float>(i) * 6, cz = static_cast<float>(k) * 6;
      add(Box("cube", cx, -0.05f, cz, 6, 0.1f, 6, 0.3f, 0.22f, 0.15f));
      add(Box("cube", cx, 3.05f, cz, 6, 0.1f, 6, 0.32f, 0.3f, 0.28f));
      // Walls with a doorway gap: two pieces per side on two sides.
      add(Box("cube", cx - 2, 1.5f, cz + 3, 2, 3, 0.15f, 0.42f, 0.36f, 0.3f));
      add(Box("cube", cx + 2, 1.5f, cz + 3, 2, 3, 0.15f, 0.42f, 0.36f, 0.3f));
      add(Box("cube", cx + 3, 1.5f, cz - 2, 0.15f, 3, 2, 0.38f, 0.34f, 0.3f));
      add(Box("cube", cx + 3, 1.5f, cz + 2, 0.15f, 3, 2, 0.38f, 0.34f, 0.3f));
      for (int p = 0; p < 70; ++p) {
        const float a = static_cast<float>(p) * 2.399f,
                    rad = 0.5f + static_cast<float>(p % 9) * 0.28f;
        const float s = 0.15f + static_cast<float>(p % 5) * 0.08f;
        add(Box(props[p % 4], cx + std::cos(a) * rad, s * 0.5f + static_cast<float>(p % 3) * 0.4f,
                cz + std::sin(a) * rad, s, s, s, 0.3f + 0.1f * static_cast<float>(p % 4), 0.25f,
                0.2f));
      }
    }
  // Eight lamps spread over the house, and the dark ambient and fog of the game.
  for (int l = 0; l < 8; ++l) {
    const float x = static_cast<float>(l % 4) * 6 * static_cast<float>(roomsX - 1) / 3.0f;
    const float z = static_cast<float>(l / 4) * 6 * static_cast<float>(roomsZ - 1);
    objects.push_back({{"name", "lamp"},
                       {"position", {x, 2.6f, z}},
                       {"components", Json::array({{{"type", "Light"},
                                                    {"lightType", l % 3 == 0 ? "Spot" : "Point"},
                                                    {"color", {1, 0.75f, 0.5f}},
                                                    {"intensity", 1.6f},
                                                    {"range", 9},
                                                    {"spotAngle", 80}}})},
                       {"rotation", {90, 0, 0}}});
  }
  objects.push_back({{"name", "cam"},
                     {"tag", "MainCamera"},
                     {"position", {0, 1.6f, 0}},
                     {"components", Json::array({{{"type", "Camera"},
                                                  {"backgroundColor", {0.02, 0.02, 0.03, 1}}}})}});
  Json hud = Json::array();
  for (int t = 0; t < 6; ++t)
    hud.push_back({{"name", "label"},
                   {"components", Json::array({{{"type", "RectTransform"},
                                                {"sizeDelta", {600, 60}},
                                                {"anchoredPosition", {0, -300 + t * 70}}},
                                               {{"type", "Text"},
                                                {"text", "当你在敌人的视线范围内时，你无法隐藏."},
                                                {"fontSize", 28},
                                                {"alignment", "MiddleCenter"}}})}});
  hud.push_back({{"name", "icon"},
                 {"components", Json::array({{{"type", "RectTransform"},
                                              {"sizeDelta", {120, 120}},
                                              {"anchoredPosition", {500, 250}}},
                                             {{"type", "Image"},
                                              {"sprite", "camera"},
                                              {"color", {1, 0.2f, 0.1f, 0.9f}}}})}});
  objects.push_back(
      {{"name", "Canvas"}, {"components", Json::array({{{"type", "Canvas"}}})}, {"children", hud}});
  return {{"objects", objects},
          {"settings",
           {{"ambient", {0.05, 0.05, 0.07}},
            {"fog", {{"color", {0.02, 0.02, 0.035}}, {"start", 3}, {"end", 18}}}}}};
}

double CpuMs(int who) {
  rusage u{};
  getrusage(who, &u);
  return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
          static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}

long PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

dh::WindowOptions BenchWindowOptions() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  dh::WindowOptions o;
  o.vsync = false;
  if (const char* w = std::getenv("BENCH_WIDTH")) {
    o.width = std::atoi(w);
    o.height = o.width * 9 / 16;
  }
  // The game's own choice unless BENCH_RENDER_SCALE says (1: full size).
  if (const char* s = std::getenv("BENCH_RENDER_SCALE")) o.renderScale = std::strtof(s, nullptr);
  return o;
}

// Runs `path` frames per iteration: `place(f)` after the world's step puts the camera for
// frame f; then the draw and a GL finish. Reports the counters described at the top.
void MeasurePath(benchmark::State& state, dh::World& world, dh::GameWindow& window, int path,
                 const std::function<void(int)>& place) {
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(path) * 8);
  long long rendererAllocs = 0, frames = 0;
  double stepMs = 0, submitMs = 0, finishMs = 0, drawCalls = 0, triangles = 0, instances = 0, lights = 0;
  using Clock = std::chrono::steady_clock;
  auto since = [](Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
  };
  const char* shots = std::getenv("BENCH_SHOTS");
  const char* pacing = std::getenv("BENCH_PACING");
  const bool gamePacing = pacing && std::string(pacing) == "game";
  std::vector<uint8_t> pixels;
  auto frameAt = [&](int f, bool shoot) {
    auto t0 = Clock::now();
    world.step(1.0f / 60.0f);
    place(f);
    stepMs += since(t0);
    const long long before = gAllocs.load();
    t0 = Clock::now();
    window.Draw();
    submitMs += since(t0);
    rendererAllocs += gAllocs.load() - before;
    t0 = Clock::now();
    if (gamePacing)
      window.renderer()->EndFrame();  // as the game's loop: the next frame overlaps this one
    else
      glFinish();
    finishMs += since(t0);
    const dh::RenderStats& st = window.renderer()->stats();
    drawCalls += st.drawCalls;
    triangles += static_cast<double>(st.triangles);
    instances += st.instances;
    for (const auto& in : window.renderer()->frame().instances) lights += in.emission[3];
    if (shoot) {
      int w = 0, h = 0;
      window.ReadPixels(pixels, w, h);
      const std::string file = std::string(shots) + "/" + std::to_string(state.range(0)) + "_" +
                               std::to_string(f) + ".png";
      dh::WritePng(file, pixels, w, h);
    }
  };
  for (int f = 0; f < 30; ++f) frameAt(f, false);  // warm: glyphs, buffers
  if (shots)
    for (int f = 0; f < path; f += path / 8) frameAt(f, true);
  rendererAllocs = 0;
  stepMs = submitMs = finishMs = drawCalls = triangles = instances = lights = 0;
  const double cpu0 = CpuMs(RUSAGE_SELF), main0 = CpuMs(RUSAGE_THREAD);
  for (auto _ : state) {
    for (int f = 0; f < path; ++f) {
      const auto t0 = Clock::now();
      frameAt(f, false);
      ms.push_back(since(t0));
      ++frames;
    }
  }
  const double cpu = CpuMs(RUSAGE_SELF) - cpu0, mainCpu = CpuMs(RUSAGE_THREAD) - main0;
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2], p95 = ms[ms.size() * 95 / 100];
  const auto perFrame = [&](double v) { return v / static_cast<double>(frames); };
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = p95;
  state.counters["median_fps"] = 1000.0 / median;
  state.counters["render_scale"] = window.renderer()->renderScale();
  state.counters["draw_calls"] = perFrame(drawCalls);
  state.counters["triangles"] = perFrame(triangles);
  state.counters["drawn_instances"] = perFrame(instances);
  state.counters["lights_per_instance"] = lights / std::max(1.0, instances);
  // Where a frame goes: the world's step, building and submitting the draw (CPU), and waiting
  // for the rasteriser to finish it.
  state.counters["step_ms"] = perFrame(stepMs);
  state.counters["submit_ms"] = perFrame(submitMs);
  state.counters["raster_wait_ms"] = perFrame(finishMs);
  // CPU time per frame, summed over threads: what the frame costs whatever else the machine
  // runs (the wall-clock figures above depend on that).
  state.counters["main_cpu_ms"] = perFrame(mainCpu);
  state.counters["raster_cpu_ms"] = perFrame(cpu - mainCpu);
  state.counters["renderer_allocs_per_frame"] = perFrame(static_cast<double>(rendererAllocs));
  state.counters["peak_rss_mb"] = static_cast<double>(PeakRssMb());
}

void BM_HouseFrame(benchmark::State& state) {
  dh::RegisterRenderComponents();
  dh::RegisterUiComponents();
  dh::World world;
  world.Install<dh::EventSystem>(std::make_unique<dh::EventSystem>(world));
  dh::GameWindow window(world);
  if (!window.Open(BenchWindowOptions())) {
    state.SkipWithError("no GL window (SDL offscreen driver)");
    return;
  }
  int primitives = 0;
  world.scenes().AddScene("house", House(static_cast<int>(state.range(0)),
                                         static_cast<int>(state.range(1)), primitives));
  world.scenes().LoadScene("house");
  dh::GameObject* cam = nullptr;
  constexpr int kPath = 240;
  const float spanX = 6.0f * static_cast<float>(state.range(0) - 1),
              spanZ = 6.0f * static_cast<float>(state.range(1) - 1);
  MeasurePath(state, world, window, kPath, [&](int f) {
    // A walk around the house at eye height, turning to follow the path.
    if (!cam) cam = world.Find("cam");
    const float t = static_cast<float>(f) / kPath * 6.2831853f;
    const dh::Vec3 p(spanX * (0.5f + 0.4f * std::cos(t)), 1.6f,
                     spanZ * (0.5f + 0.4f * std::sin(t)));
    const dh::Vec3 ahead(-std::sin(t) * spanX, 0, std::cos(t) * spanZ);
    if (cam) cam->transform().SetPositionAndRotation(p, dh::Quat::LookRotation(ahead));
  });
  state.counters["primitives"] = primitives;
  window.Close();
}
// 6 x 5 rooms: 2280 primitives; 8 x 6 rooms: 3648.
BENCHMARK(BM_HouseFrame)->Args({6, 5})->Args({8, 6})->Iterations(1)->Unit(benchmark::kMillisecond);

// Eye-height stops through chapter 1's house: the porch, the living room, the stair hall, the
// back and garage halls, the barn, back through the study to the kitchen, then the upper
// corridor, the kids' room and the bedroom. The camera glides between stops looking ahead.
struct Stop {
  float x, y, z;
};
constexpr Stop kChapter1Path[] = {
    {-110.0f, 1.6f, -101.5f}, {-111.0f, 1.6f, -96.0f}, {-103.0f, 1.6f, -96.0f},
    {-97.0f, 1.6f, -96.0f},   {-90.0f, 1.6f, -97.7f},  {-89.0f, 1.6f, -90.0f},
    {-97.0f, 1.6f, -89.0f},   {-103.0f, 1.6f, -88.0f}, {-112.0f, 1.6f, -87.0f},
    {-110.0f, 4.8f, -94.0f},  {-100.0f, 4.8f, -94.0f}, {-110.5f, 4.8f, -96.5f},
    {-103.0f, 4.8f, -86.5f},
};
constexpr int kChapter1Stops = static_cast<int>(sizeof kChapter1Path / sizeof kChapter1Path[0]);

dh::Vec3 PathPoint(float u) {
  // u in stops (0 .. kChapter1Stops - 1), linear between them.
  const int i = std::clamp(static_cast<int>(u), 0, kChapter1Stops - 2);
  const float t = std::clamp(u - static_cast<float>(i), 0.0f, 1.0f);
  const Stop& a = kChapter1Path[i];
  const Stop& b = kChapter1Path[i + 1];
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The game in a window as the executable runs it: every class and engine system, a fixed seed,
// and saves and preferences in a folder of its own (never the player's), removed afterwards.
struct WindowedGame {
  WindowedGame() : world(Config()), window(world) {}
  ~WindowedGame() {
    window.Close();
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);  // mkdtemp's folder only
  }
  static dh::WorldConfig Config() {
    duskhouse::RegisterAllComponents();
    dh::WorldConfig config;
    config.assetsDir = DH_BENCH_ASSETS;
    if (const char* a = std::getenv("DH_ASSETS")) config.assetsDir = a;
    config.seeded = true;
    config.seed = 17;
    return config;
  }
  // False, with the reason given to the benchmark, when there is no folder or no window.
  bool Open(benchmark::State& state) {
    char pattern[] = "/tmp/dh-bench-render-XXXXXX";
    if (!mkdtemp(pattern)) {
      state.SkipWithError("cannot make a folder for the run's saves in /tmp");
      return false;
    }
    dataDir = pattern;
    dh::EngineOptions eo;
    eo.dataDir = dataDir;
    eo.windowed = true;
    dh::InstallEngineSystems(world, eo);
    if (!window.Open(BenchWindowOptions())) {
      state.SkipWithError("no GL window (SDL offscreen driver)");
      return false;
    }
    return true;
  }

  dh::World world;
  dh::GameWindow window;
  std::string dataDir;
};

void BM_Chapter1Frame(benchmark::State& state) {
  WindowedGame game;
  if (!game.Open(state)) return;
  dh::World& world = game.world;
  dh::GameWindow& window = game.window;
  if (!world.scenes().LoadScene("game")) {
    state.SkipWithError("no scene 'game' (assets folder?)");
    return;
  }
  // The chapter opens with a walk under an overlay; the path starts once it is over (at most
  // a minute of game time), with the HUD of play.
  int opening = 0;
  for (; opening < 3600; ++opening) {
    world.step(1.0f / 60.0f);
    if (opening > 2 && !world.Find("PromoStart")) break;
  }
  constexpr int kPath = 600;  // 10 s at 60 frames per second
  MeasurePath(state, world, window, kPath, [&](int f) {
    dh::Camera* cam = dh::Camera::main(world);
    if (!cam) return;
    const float u = static_cast<float>(f) / kPath * static_cast<float>(kChapter1Stops - 1);
    const dh::Vec3 p = PathPoint(u), ahead = PathPoint(u + 0.35f);
    dh::Vec3 look = ahead - p;
    look.y = 0;
    if (look.sqrMagnitude() < 1e-4f) look = dh::Vec3(0, 0, 1);
    cam->transform().SetPositionAndRotation(p, dh::Quat::LookRotation(look));
  });
  state.counters["opening_frames"] = opening;
}
BENCHMARK(BM_Chapter1Frame)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The lookdev scene (glTF meshes with textures, a normal map, a cut-out, blended glass, a
// turntable and a moving lamp) seen from its camera: the cost of model meshes and materials.
// Also how long its models take to load (read, decode, upload): the first time in the
// process (the file comes from the page cache after the first run: "cold" is a cold
// process, not a cold disk) and again after another scene freed them, and the textures'
// memory on the GPU.
void BM_LookdevFrame(benchmark::State& state) {
  WindowedGame game;
  if (!game.Open(state)) return;
  dh::World& world = game.world;
  dh::GameWindow& window = game.window;
  auto loadAndDraw = [&](const char* scene) {
    world.scenes().LoadScene(scene);
    world.step(1.0f / 60.0f);
    const double before = window.renderer()->modelStats().loadMs;
    window.Draw();
    glFinish();
    return window.renderer()->modelStats().loadMs - before;
  };
  const double cold = loadAndDraw("lookdev");
  const auto textureBytes = window.renderer()->modelStats().textureBytes;
  loadAndDraw("chapters");  // frees the lookdev models
  const double warm = loadAndDraw("lookdev");
  MeasurePath(state, world, window, 600, [](int) {});
  state.counters["models_load_cold_ms"] = cold;
  state.counters["models_load_warm_ms"] = warm;
  state.counters["texture_mb"] = static_cast<double>(textureBytes) / (1 << 20);
}
BENCHMARK(BM_LookdevFrame)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
