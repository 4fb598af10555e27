#include "engine/Engine.h"

#include <memory>

#include "anim/AnimComponents.h"
#include "audio/AudioComponents.h"
#include "core/Settings.h"
#include "core/World.h"
#include "host/DesktopUrlOpener.h"
#include "host/NoHost.h"
#ifdef __ANDROID__
#include "host/JniHost.h"
#endif
#include "nav/NavComponents.h"
#include "net/WebRequests.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "render/RenderComponents.h"
#include "storage/DataDirectory.h"
#include "storage/PlayerPrefs.h"
#include "storage/SaveStore.h"
#include "ui/EventSystem.h"
#include "ui/UiComponents.h"

namespace dh {

void RegisterEngineComponents() {
  RegisterRenderComponents();
  RegisterUiComponents();
  RegisterPhysicsComponents();
  RegisterAnimComponents();
  RegisterNavComponents();
  RegisterAudioComponents();
}

void InstallEngineSystems(World& world, const EngineOptions& options) {
  // Settings first: the others read their addresses and folders from it.
  auto& settings = world.Install<Settings>(options.settings ? std::make_unique<Settings>(*options.settings)
                                                            : std::make_unique<Settings>());
  if (!options.settings && !options.settingsFile.empty()) settings.LoadFile(options.settingsFile);
  const std::string data = DataDirectory::Resolve(!options.dataDir.empty() ? options.dataDir : settings.dataDir);
  world.Install<PlayerPrefs>(std::make_unique<PlayerPrefs>(data));
  world.Install<SaveStore>(std::make_unique<SaveStore>(data));
  // On a phone the host is the activity behind SDL; on the desktop there is none.
#ifdef __ANDROID__
  if (std::unique_ptr<JniHost> jni = JniHost::FromSdl(world))
    world.Install<HostBridge>(std::move(jni));
  else
    world.Install<HostBridge>(std::make_unique<NoHost>(world));
#else
  world.Install<HostBridge>(std::make_unique<NoHost>(world));
#endif
  // Web answers reach their components in the async phase, between frames. Defaults: https
  // only, certificates checked, 10 s to connect, 20 s in all, 1 MiB bodies.
  world.Install<WebRequests>(std::make_unique<WebRequests>());
  DesktopUrlOpener::Install(world.app());
  // UI first in the pointer phase: world taps read "pointer over UI" and the selection.
  world.Install<EventSystem>(std::make_unique<EventSystem>(world));
  // Tap picking (OnMouseDown/Up through the main camera) after the UI; the simulation,
  // trigger and collision events in every fixed step.
  world.Install<PhysicsWorld>(std::make_unique<PhysicsWorld>(world));
  // Agents move after every Update by the frame time; the navmesh is built at each scene load.
  InstallNavigation(world);
  // Animators run in AfterUpdate and must see this frame's agent movement: keep this after
  // the navigation system.
  InstallAnimSystem(world);
  // Last: its end-of-frame pass (gains, ends of clips) follows the renderer.
  InstallAudioSystem(world);
}

}  // namespace dh
