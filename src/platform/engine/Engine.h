// The one place that puts the engine layer together: registers every engine component class
// and installs the engine systems into a World in their frame order. The game adds its own
// classes on top (src/game).
#pragma once

#include <cstdint>
#include <string>

namespace dh {

class Settings;
class World;

struct EngineOptions {
  std::string dataDir;       // saves and preferences; empty: the platform default
  std::string settingsFile;  // optional JSON settings
  const Settings* settings = nullptr;  // read already (the app reads it once): used instead
  bool windowed = false;     // the window build installs its own renderer and mixer
};

// Registers the engine's component classes (cameras, lights, renderers, colliders, agents,
// UI...). Safe to call more than once.
void RegisterEngineComponents();
// Installs input, UI, physics, navigation, web, host, storage and audio systems, in the
// order their phases must run.
void InstallEngineSystems(World& world, const EngineOptions& options);

}  // namespace dh
