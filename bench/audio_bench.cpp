// The audio system's per-frame pass with every voice busy (3D sources moving around the
// listener), with the heap allocations each frame makes (the goal is none), and the cost of
// synthesising the whole sound catalogue at start.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "audio/AudioComponents.h"
#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "audio/ClipLibrary.h"
#include "core/World.h"

namespace {
// Never reset: the frame benchmark subtracts a reading taken before its loop.
std::atomic<long long> gAllocs{0};
}  // namespace

// Counts before allocating, on every thread. A request for zero bytes becomes one byte, because
// operator new must not return null.
__attribute__((noinline)) void* operator new(std::size_t n) {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_AudioFrameAllVoices(benchmark::State& state) {
  dh::RegisterAudioComponents();
  dh::World world;
  dh::AudioSystem& audio = dh::AudioSystem::Install(world);
  world.CreateGameObject("ears")->AddComponent<dh::AudioListener>();
  std::vector<dh::AudioSource*> sources;
  const char* clips[] = {"stepGranny", "stepDog", "radio", "ambientDrone", "carEngine", "heartbeat"};
  for (int i = 0; i < dh::AudioBackend::kMaxVoices; ++i) {
    dh::GameObject* go = world.CreateGameObject("s" + std::to_string(i));
    auto* s = go->AddComponent<dh::AudioSource>();
    s->clip = dh::AudioClip(clips[i % 6]);
    // Looping keeps a short clip from ending and freeing its voice, so the load stays the same
    // through the timed frames.
    s->loop = true;
    s->spatialBlend = 1;
    s->Play();
    sources.push_back(s);
  }
  float t = 0;
  auto frame = [&] {
    t += 0.0167f;
    for (size_t i = 0; i < sources.size(); ++i) {
      // Each source runs one radian ahead of the one before on a circle of radius 8: an angle of 1
      // gives about (4.32, 0, 6.73). The positions thus change every frame.
      const float a = t + static_cast<float>(i);
      sources[i]->transform().SetPosition(dh::Vec3(std::cos(a) * 8, 0, std::sin(a) * 8));
    }
    // Calls the audio pass directly instead of stepping the world, which keeps other per-frame
    // work out of the timing.
    audio.Render(world);
  };
  for (int i = 0; i < 10; ++i) frame();
  // Tested after ten frames, when every source should hold a voice; with fewer, the figures would
  // describe a lighter load.
  if (audio.voiceCount() != dh::AudioBackend::kMaxVoices) {
    state.SkipWithError("the sound catalogue did not load (run from the repository root or set DH_ASSETS): no voice plays");
    return;
  }
  const long long before = gAllocs.load();
  long long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(gAllocs.load() - before) / static_cast<double>(frames);
  state.counters["voices"] = audio.voiceCount();
}
BENCHMARK(BM_AudioFrameAllVoices)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeCatalogue(benchmark::State& state) {
  // Without DH_ASSETS the path is relative to the working directory.
  const char* env = std::getenv("DH_ASSETS");
  const std::string file = std::string(env ? env : "assets") + "/audio/sfx.json";
  size_t bytes = 0, sounds = 0;
  for (auto _ : state) {
    dh::ClipLibrary lib(file, dh::ClipSharing::Private);  // each pass synthesises everything
    if (lib.SynthesizeAll() != 0) state.SkipWithError("recipe errors");
    if (lib.Names().empty()) {
      state.SkipWithError(("no sound catalogue at " + file + " (run from the repository root or set DH_ASSETS)").c_str());
      return;
    }
    // Reset on each pass, so the counters describe one catalogue and not the sum of all passes.
    bytes = 0;
    sounds = 0;
    for (const std::string& n : lib.Names()) {
      bytes += lib.Get(n)->samples.size() * sizeof(int16_t);
      ++sounds;
    }
  }
  state.counters["sounds"] = static_cast<double>(sounds);
  // Decimal megabytes of 16-bit samples: 500000 samples are 1000000 bytes, shown as 1.
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
// The fixed count stops the library from choosing its own number of passes, each of which
// synthesises the whole catalogue.
BENCHMARK(BM_SynthesizeCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
