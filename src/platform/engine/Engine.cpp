#include "engine/Engine.h"

#include <memory>

#include "core/Settings.h"
#include "core/World.h"
#include "host/DesktopUrlOpener.h"
#include "host/NoHost.h"
#include "render/Camera.h"
#include "storage/DataDirectory.h"
#include "storage/PlayerPrefs.h"
#include "storage/SaveStore.h"

namespace dh {

void RegisterEngineComponents() { Camera::StaticType(); }

void InstallEngineSystems(World& world, const EngineOptions& options) {
  // Settings first: the others read their addresses and folders from it.
  auto& settings = world.Install<Settings>(std::make_unique<Settings>());
  if (!options.settingsFile.empty()) settings.LoadFile(options.settingsFile);
  const std::string data = DataDirectory::Resolve(!options.dataDir.empty() ? options.dataDir : settings.dataDir);
  world.Install<PlayerPrefs>(std::make_unique<PlayerPrefs>(data));
  world.Install<SaveStore>(std::make_unique<SaveStore>(data));
  world.Install<HostBridge>(std::make_unique<NoHost>(world));
  DesktopUrlOpener::Install(world.app());
}

}  // namespace dh
