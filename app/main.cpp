// duskhouse: the game. In a window by default; --headless runs the same scenes with a fixed
// frame time as fast as it can (tests, benchmarks, autoplay); --validate checks all data.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "Options.h"
#include "autoplay/AutoplayRoute.h"
#include "core/JsonReader.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/SceneLoader.h"
#include "core/Settings.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameComponents.h"
#include "game/SceneLookupChecker.h"
#include "menus/BrightnessSetting.h"
#include "nav/NavBake.h"
#include "player/KeyboardPlay.h"
#include "render/MeshLibrary.h"
#include "state/GameTexts.h"
#include "ui/InputScript.h"
#ifdef DH_HAVE_WINDOW
#include "window/RunWindowed.h"
#endif
#ifdef DH_HAVE_SDL_AUDIO
#include "audio/sdl/SdlAudio.h"
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace fs = std::filesystem;
using duskhouse::Options;

namespace {

dh::WorldConfig ConfigFrom(const Options& o) {
  dh::WorldConfig c;
  c.assetsDir = o.assets;
  c.seeded = o.seeded;
  c.seed = o.seed;
  return c;
}

// Loads every scene and resource without running any game code; prints each error.
int Validate(const Options& o) {
  dh::World world(ConfigFrom(o));
  dh::MeshLibrary::Install(world).CollectFigureChecks(true);
  int errors = 0;
  int files = 0;
  const std::string scenes = world.assetsDir() + "/scenes";
  for (const std::string& name : world.scenes().buildList()) {
    ++files;
    const nlohmann::json* data = world.scenes().SceneData(name);
    if (!data) {
      ++errors;
      continue;
    }
    errors += dh::SceneLoader::Validate(world, *data, "scenes/" + name + ".json", true);
  }
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(scenes, ec)) {
    std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".json" || stem == "build") continue;
    if (world.scenes().IndexOf(stem) < 0) {
      dh::Log::Error("scenes/" + stem + ".json is not in scenes/build.json");
      ++errors;
    }
  }
  for (const std::string& path : world.resources().AllPaths()) {
    ++files;
    const nlohmann::json* data = world.resources().Load(path);
    if (!data) {
      ++errors;
      continue;
    }
    errors += dh::SceneLoader::Validate(world, *data, "resources/" + path + ".json", false);
  }
  // What each placed component looks up by name must be in its scene; trigger volumes sit
  // on IgnoreRaycast and tap handlers on solid colliders. Load errors are counted above.
  duskhouse::SceneLookupChecker lookups(world);
  lookups.ReportLoadErrors(false);
  for (const std::string& line : lookups.CheckAll()) {
    dh::Log::Error(line);
    ++errors;
  }
  // Every model mesh the data names must be in its file (read here only, never headless).
  if (const dh::MeshLibrary* meshes = world.Get<dh::MeshLibrary>())
    errors += meshes->Validate(world.assetsDir());
  std::printf("validate: %d files, %d errors\n", files, errors);
  return errors == 0 ? 0 : 1;
}

// Every registered class, by name: its base, whether data may place it (abstract bases may
// not), the fields data may set and the operations data may call. For the scene generators,
// which refuse a class the game does not have.
int ListTypes() {
  std::vector<const dh::TypeInfo*> types = dh::Registry::Get().All();
  std::sort(types.begin(), types.end(),
            [](const dh::TypeInfo* a, const dh::TypeInfo* b) { return a->name() < b->name(); });
  nlohmann::json list = nlohmann::json::array();
  for (const dh::TypeInfo* t : types) {
    nlohmann::json fields = nlohmann::json::array();
    for (const dh::FieldInfo& f : t->fields()) fields.push_back(f.name);
    nlohmann::json ops = nlohmann::json::array();
    for (const dh::OpInfo& op : t->ops()) ops.push_back(op.name);
    list.push_back({{"name", t->name()},
                    {"base", t->base() ? nlohmann::json(t->base()->name()) : nlohmann::json()},
                    {"placeable", t->concrete()},
                    {"fields", std::move(fields)},
                    {"ops", std::move(ops)}});
  }
  std::printf("%s\n", nlohmann::json{{"types", std::move(list)}}.dump(1).c_str());
  return 0;
}

// Loads every scene with the whole game installed and writes the navmesh bakes. A data folder
// of its own keeps a player's saves (a door saved open) out of the geometry baked.
int BakeNavmesh(const Options& o, const dh::Settings& settings) {
  dh::World world(ConfigFrom(o));
  dh::EngineOptions eo;
  eo.dataDir = o.dataDir;
  eo.settings = &settings;
  eo.windowed = false;
  dh::InstallEngineSystems(world, eo);
  const dh::NavBakeReport r = dh::BakeNavmeshes(world);
  for (const std::string& scene : r.baked_scenes)
    std::printf("bake-navmesh: %s/navmesh/%s.bin\n", world.assetsDir().c_str(), scene.c_str());
  for (const std::string& line : r.errors) dh::Log::Error("bake-navmesh: " + line);
  std::printf("bake-navmesh: %d scenes baked, %zu errors\n", r.baked, r.errors.size());
  return r.errors.empty() && r.baked > 0 ? 0 : 1;
}

// Installs the engine into `world` and asks for the first scene; false (logged) without one.
bool StartGame(dh::World& world, const Options& o, const dh::Settings& settings, bool windowed) {
  dh::EngineOptions eo;
  eo.dataDir = o.dataDir;
  eo.settings = &settings;
  eo.windowed = windowed;
  dh::InstallEngineSystems(world, eo);
  duskhouse::InstallKeyboardPlay(world);
  duskhouse::BrightnessSetting::Load(world);
  const std::string scene = !o.scene.empty() ? o.scene
                            : world.scenes().buildList().empty()
                                ? std::string()
                                : world.scenes().buildList().front();
  if (scene.empty() || !world.scenes().LoadScene(scene)) {
    dh::Log::Error(
        "no scene to run (give --scene NAME or list scenes in assets/scenes/build.json)");
    return false;
  }
  if (!o.autoplay.empty()) {
    const dh::JsonRead read = dh::JsonReader::ReadFile(o.autoplay);
    if (!read.ok()) {
      dh::Log::Error("autoplay: " + read.error);
      return false;
    }
    const nlohmann::json& doc = read.value;
    if (duskhouse::AutoplayRoute::IsRoute(doc)) {
      // A route walks, looks, taps and checks; a failed check ends the run with an error.
      auto& route = world.Install<duskhouse::AutoplayRoute>(
          std::make_unique<duskhouse::AutoplayRoute>(world));
      if (!route.Load(doc, o.autoplay)) return false;
    } else {
      // A plain input script plays taps, the joystick and keys, as a player would.
      auto& script = world.Install<dh::InputScript>(std::make_unique<dh::InputScript>(world));
      if (!script.Load(doc, o.autoplay)) return false;
    }
  }
  return true;
}

// The exit code of a run: a route that failed, or one the game left before its end, is an
// error; without a route (or a plain input script) the run itself decides.
int RouteExit(dh::World& world, int code) {
  const duskhouse::AutoplayRoute* route = world.Get<duskhouse::AutoplayRoute>();
  if (!route || code != 0) return code;
  if (route->exitCode() == 0) {
    std::printf("autoplay: %s passed (%zu steps, %.1f s of game time)\n", route->name().c_str(),
                route->stepCount(), world.time().timeAsDouble());
    return 0;
  }
  if (!route->failed())  // a failed step has had its error line already
    std::fprintf(stderr, "autoplay: the run ended at step %zu of %zu, before the route did\n",
                 route->currentStep() + 1, route->stepCount());
  return route->exitCode();
}

int RunHeadless(const Options& o, const dh::Settings& settings) {
  dh::World world(ConfigFrom(o));
  if (!StartGame(world, o, settings, false)) return 1;
  for (int frame = 0;; ++frame) {
    if (o.frames >= 0 && frame >= o.frames) break;
    if (o.seconds >= 0 && world.time().timeAsDouble() >= o.seconds - 1e-6) break;
    if (world.app().quitRequested()) break;
    world.step(o.dt);
  }
  return RouteExit(world, 0);
}

#ifdef DH_HAVE_WINDOW
// Frames a run with an untimed screenshot and no other end lasts.
constexpr int kScreenshotFrames = 60;

int RunWindow(const Options& o, const dh::Settings& settings) {
#ifdef __EMSCRIPTEN__
  // The page's loop runs on after main has returned and its stack is reused: the world lives
  // on the heap for as long as the page does.
  dh::World* const kept = new dh::World(ConfigFrom(o));
  dh::World& world = *kept;
#else
  dh::World world(ConfigFrom(o));
#endif
  if (!StartGame(world, o, settings, true)) return 1;
  if (o.fps) {
    // The developer readout lives across scene loads; it also sets the frame-rate policy.
    dh::GameObject* readout = world.CreateGameObject("FPS");
    readout->AddComponent("FPS");
    world.DontDestroyOnLoad(readout);
  }
  dh::WindowOptions w;
  w.width = o.width;
  w.height = o.height;
  w.fullscreen = o.fullscreen;
  w.vsync = o.vsync;
  w.renderScale = o.renderScale;
  w.uncapped = o.fps;
  w.reportFrameTimes = o.fps;
  w.frames = o.frames;
  w.seconds = o.seconds;
  w.lookArea = "TouchField";
  w.pausedText = duskhouse::GameTexts::Paused;
  bool untimed = false;
  for (const auto& s : o.screenshots) {
    w.screenshots.push_back({s.file, s.at});
    untimed = untimed || s.at < 0;
  }
  if (untimed && w.frames < 0 && w.seconds < 0) w.frames = kScreenshotFrames;
#ifdef DH_HAVE_SDL_AUDIO
  w.installAudio = [](dh::World& world) { dh::InstallSdlAudio(world); };
#endif
#ifdef __EMSCRIPTEN__
  // The page's loop never returns here: the run's end reports itself (the console, and the
  // exit status to the page's Module.onExit).
  w.finished = [kept](int code) { emscripten_force_exit(RouteExit(*kept, code)); };
#endif
  return RouteExit(world, dh::RunWindowed(world, w));
}
#endif

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!duskhouse::ParseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "duskhouse: %s\n%s", error.c_str(), duskhouse::Usage());
    return 2;
  }
  if (o.help) {
    std::fputs(duskhouse::Usage(), stdout);
    return 0;
  }
  duskhouse::RegisterAllComponents();
  if (o.listTypes) return ListTypes();
  if (o.validate) return Validate(o);
  // Read once: the window, the seed and the data folder come from it unless given here.
  dh::Settings settings;
  if (!o.settings.empty()) settings.LoadFile(o.settings);
  duskhouse::ApplySettings(settings, o);
  if (o.bakeNavmesh) return BakeNavmesh(o, settings);
  if (o.headless) return RunHeadless(o, settings);
#ifdef DH_HAVE_WINDOW
  return RunWindow(o, settings);
#else
  std::fprintf(stderr,
               "duskhouse: built without the window (DH_WINDOW=OFF or SDL2/GL missing); run with "
               "--headless\n");
  return 2;
#endif
}
