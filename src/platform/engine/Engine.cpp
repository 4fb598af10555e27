#include "engine/Engine.h"

#include "core/World.h"
#include "render/Camera.h"

namespace dh {

void RegisterEngineComponents() { Camera::StaticType(); }

void InstallEngineSystems(World&, const EngineOptions&) {}

}  // namespace dh
