// A headless world for the advertising-layer tests: a data folder of its own (preferences),
// the settings, a scripted host that records every call, the UI event system and a device
// clock the test sets. Every static the layer keeps is reset on entry and exit.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Log.h"
#include "core/World.h"
#include "host/ScriptedHost.h"
#include "net/TestClock.h"
#include "platform/storage/TempDir.h"
#include "storage/PlayerPrefs.h"
#include "ui/ScriptedInput.h"

namespace dhtest {

class ServicesTestWorld {
 public:
  // `assetsDir` empty: the game's own assets (UI/HomeOverlay and the rest).
  explicit ServicesTestWorld(const std::string& assetsDir = "");
  ~ServicesTestWorld();

  // Registers `objects` as scene `name`, loads it and runs the frame that starts it.
  void Enter(const std::string& name, const nlohmann::json& objects);
  void Step(int frames = 1, float dt = 0.02f);
  // Runs frames of `dt` until `seconds` of game time have passed.
  void StepSeconds(float seconds, float dt = 0.02f);

  dh::GameObject* Find(const std::string& path) const { return world->Find(path); }
  // The text of a label, shown or hidden ("<no label ...>" when there is none).
  std::string LabelText(const std::string& name) const;
  // Calls made to the host with this method, in order.
  size_t Calls(const std::string& method) const { return host->CallCount(method); }

  // A fresh preferences store on the same folder: what the next run of the game would read.
  std::unique_ptr<dh::PlayerPrefs> PrefsOnDisk() const;

  dh::test::TempDir dir;
  dh::LogCapture log;  // declared before the world: outlives every component's last line
  dh::TestClock clock;
  std::unique_ptr<dh::World> world;
  dh::ScriptedHost* host = nullptr;
  dh::PlayerPrefs* prefs = nullptr;
  std::unique_ptr<dh::ScriptedInput> input;

 private:
  const dh::Clock* previousClock_ = nullptr;
};

// Building blocks of scene data.
nlohmann::json Obj(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                   nlohmann::json children = nlohmann::json::array());
nlohmann::json CanvasWith(nlohmann::json children);

}  // namespace dhtest
