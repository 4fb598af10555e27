// Pointer routing, hit testing and the draw list over a HUD of 200 UI elements, with the heap
// allocations each frame makes (the goal is none once the first frames are past).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Reflect.h"
#include "core/World.h"
#include "ui/EventSystem.h"
#include "ui/PointerHandler.h"
#include "ui/ScriptedInput.h"
#include "ui/UiComponents.h"

namespace {
std::atomic<long long> gAllocs{0};
}  // namespace

// Out of line, so that the compiler does not pair the malloc and free across inlined calls.
__attribute__((noinline)) void* operator new(std::size_t n) {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Json = nlohmann::json;
constexpr float kDt = 0.02f;

// The look area: keeps the finger's last position, as the game's touch field does.
class BenchLook : public dh::Component, public dh::PointerHandler {
  DH_COMPONENT(BenchLook, dh::Component)
 public:
  dh::Vec2 last;
  int drags = 0;
  void OnDrag(const dh::PointerEventData& e) override {
    last = e.position;
    ++drags;
  }
};
DH_REFLECT(BenchLook) {}

class BenchTarget : public dh::Component {
  DH_COMPONENT(BenchTarget, dh::Component)
 public:
  int hits = 0;
  void Hit() { ++hits; }
};
DH_REFLECT(BenchTarget) { t.Op("Hit", &BenchTarget::Hit); }

Json R(Json anchor, Json pos, Json size) {
  return {{"type", "RectTransform"}, {"anchorMin", anchor}, {"anchorMax", anchor}, {"anchoredPosition", pos}, {"sizeDelta", size}};
}

// A canvas of 200 elements: the look area, the joystick and its knob, and 19 panels of a
// background and nine children (buttons, icons, labels) spread over the screen.
Json Hud() {
  Json children = Json::array();
  children.push_back({{"name", "TouchField"},
                      {"components", Json::array({{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                                                  {{"type", "Image"}, {"color", {1, 1, 1, 0}}},
                                                  {{"type", "BenchLook"}}})}});
  children.push_back({{"name", "Fixed Joystick"},
                      {"components", Json::array({R({0, 0}, {160, 160}, {200, 200}), {{"type", "Image"}}, {{"type", "FixedJoystick"}}})},
                      {"children", Json::array({{{"name", "Handle"}, {"components", Json::array({R({0.5, 0.5}, {0, 0}, {80, 80}), {{"type", "Image"}}})}}})}});
  Json onClick = Json::array({{{"target", "Target"}, {"component", "BenchTarget"}, {"op", "Hit"}}});
  for (int p = 0; p < 19; ++p) {
    Json items = Json::array();
    for (int i = 0; i < 9; ++i) {
      Json comps = Json::array({R({0.5, 0.5}, {-60 + (i % 3) * 60, -60 + (i / 3) * 60}, {50, 50})});
      if (i % 3 == 0) {
        comps.push_back({{"type", "Text"}, {"text", "标签" + std::to_string(i)}, {"raycastTarget", false}});
      } else {
        comps.push_back({{"type", "Image"}, {"color", {0.2, 0.2, 0.2, 1}}});
        if (i % 3 == 1) comps.push_back({{"type", "Button"}, {"onClick", onClick}});
      }
      items.push_back({{"name", "Item" + std::to_string(p) + "_" + std::to_string(i)}, {"components", comps}});
    }
    float x = static_cast<float>(p % 5) / 4.0f, y = 0.3f + 0.6f * static_cast<float>(p / 5) / 3.0f;
    children.push_back({{"name", "Panel" + std::to_string(p)},
                        {"components", Json::array({R({x, y}, {0, 0}, {190, 190}), {{"type", "Image"}, {"color", {0, 0, 0, 0.4}}}})},
                        {"children", items}});
  }
  return Json::array({{{"name", "Canvas"}, {"components", Json::array({{{"type", "Canvas"}}})}, {"children", children}},
                      {{"name", "Target"}, {"components", Json::array({{{"type", "BenchTarget"}}})}}});
}

struct HudWorld {
  dh::World world{dh::WorldConfig{"", true, 1, 1920, 1080}};
  dh::EventSystem* es = nullptr;
  dh::ScriptedInput input{world};
  HudWorld() {
    dh::RegisterUiComponents();
    BenchLook::StaticType();
    BenchTarget::StaticType();
    es = &world.Install<dh::EventSystem>(std::make_unique<dh::EventSystem>(world));
    world.scenes().AddScene("hud", Json{{"objects", Hud()}});
    world.scenes().LoadScene("hud");
    world.step(kDt);
  }
};

void ReportAllocs(benchmark::State& state, long long before) {
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(gAllocs.load() - before) / static_cast<double>(state.iterations()));
}

// A full frame while a thumb works the joystick and a finger drags over the look area (and
// across panels): layout, enter/exit, drags and the mouse's hover test.
void BM_PointerRoutingTwoFingers(benchmark::State& state) {
  HudWorld hud;
  int thumb = hud.input.Press({240, 240});
  int look = hud.input.Press({1400, 700});
  hud.input.MouseMove({1000, 500});
  for (int i = 0; i < 10; ++i) hud.world.step(kDt);  // first frames may size buffers
  long long before = gAllocs.load();
  int frame = 0;
  for (auto _ : state) {
    float t = static_cast<float>(frame++ % 60) / 60.0f;
    hud.input.Move(thumb, {240 + 100 * t, 240});
    hud.input.Move(look, {400 + 1200 * t, 300 + 500 * t});
    hud.world.step(kDt);
  }
  ReportAllocs(state, before);
  benchmark::DoNotOptimize(hud.world.FindObjectOfType<BenchLook>()->drags);
}
BENCHMARK(BM_PointerRoutingTwoFingers);

// A tap on a button every other frame: selection, click and its data-bound call.
void BM_ButtonTaps(benchmark::State& state) {
  HudWorld hud;
  dh::GameObject* button = hud.world.Find("Item7_1");
  dh::Vec2 at;
  hud.input.ScreenPointOf("Item7_1", at);
  int id = -1;
  for (int i = 0; i < 10; ++i) hud.world.step(kDt);
  long long before = gAllocs.load();
  for (auto _ : state) {
    if (id < 0) {
      id = hud.input.Press(at);
    } else {
      hud.input.Release(id);
      id = -1;
    }
    hud.world.step(kDt);
  }
  ReportAllocs(state, before);
  benchmark::DoNotOptimize(button);
  state.counters["clicks"] = static_cast<double>(hud.world.Find("Target")->GetComponent<BenchTarget>()->hits);
}
BENCHMARK(BM_ButtonTaps);

// One hit test, at points spread over the screen.
void BM_Raycast(benchmark::State& state) {
  HudWorld hud;
  long long before = gAllocs.load();
  int i = 0;
  for (auto _ : state) {
    dh::Vec2 p{static_cast<float>((i * 7919) % 1920), static_cast<float>((i * 104729) % 1080)};
    benchmark::DoNotOptimize(hud.es->Raycast(p));
    ++i;
  }
  ReportAllocs(state, before);
}
BENCHMARK(BM_Raycast);

// The renderer's share: the frame's draw list of the 200 elements.
void BM_DrawListBuild(benchmark::State& state) {
  HudWorld hud;
  for (int i = 0; i < 3; ++i) {
    hud.world.step(kDt);
    hud.es->drawList();
  }
  long long before = gAllocs.load();
  for (auto _ : state) {
    hud.world.step(kDt);
    benchmark::DoNotOptimize(hud.es->drawList().size());
  }
  ReportAllocs(state, before);
}
BENCHMARK(BM_DrawListBuild);

}  // namespace

BENCHMARK_MAIN();
