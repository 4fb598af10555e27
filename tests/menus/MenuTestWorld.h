// A headless world for the menu tests: a data folder of its own (preferences and saves), the
// settings, a host that records every call, the UI event system and an address opener that
// only records, plus the menu scenes and UI resources built in code:
//   "start" (splash with a hidden "policy" child, consent timer, progress loader), "Policy",
//   "main", "pregame", "chapters", "game", "game2", "game3", "Home", "infocharacter", and
//   "UI/PanelLoad", "UI/PanelSetup", "UI/PanelDeath".
// The build list puts "main" at position 2. Every static the menus keep is reset on entry and
// exit, and the game log switch is restored.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/World.h"
#include "host/HostBridge.h"
#include "platform/storage/TempDir.h"

namespace dhtest {

// Records every host call with how many settings panels existed at that moment, so a test can
// tell whether the advertisement was asked for before the panel was made.
class RecordingHost : public dh::HostBridge {
 public:
  struct CallRecord {
    std::string method;
    int panelsAtCall = 0;
  };
  explicit RecordingHost(dh::World& world) : HostBridge(world), world_(world) {}
  std::vector<CallRecord> calls;
  int Count(const std::string& method) const;

 protected:
  bool CallHost(std::string_view method) override;
  bool CallHost(std::string_view method, std::string_view, std::string_view,
                std::string_view) override;

 private:
  dh::World& world_;
};

class MenuTestWorld {
 public:
  MenuTestWorld();
  ~MenuTestWorld();

  // Steps until `scene` is active or `maxSeconds` of frames have run; the seconds it took.
  float StepUntilScene(const std::string& scene, float maxSeconds = 5.0f, float dt = 0.02f);
  void Step(int frames = 1, float dt = 0.02f);
  // Loads `scene` and runs the frame that starts it.
  void Enter(const std::string& scene);

  std::string RecordPath() const;  // the save record's file
  std::string RecordText() const;  // its contents ("" when missing)
  void WriteRecord(const std::string& text) const;
  // The record's members as the next run's loader sees them (a fresh store on the same folder).
  nlohmann::json RecordOnDisk() const;

  // Objects by name (null when there is none active); the Text of a label, hidden or not.
  dh::GameObject* Find(const std::string& name) const { return world->Find(name); }
  std::string LabelText(const std::string& name) const;
  int CountNamed(const std::string& name) const;  // active objects with that name

  static nlohmann::json MainScene(bool withLanguagePanel = true);

  dh::test::TempDir dir;
  dh::LogCapture log;  // declared before the world: outlives every component's last line
  std::unique_ptr<dh::World> world;
  RecordingHost* host = nullptr;
  std::vector<std::string> openedUrls;
};

}  // namespace dhtest
