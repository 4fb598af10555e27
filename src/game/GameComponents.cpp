/*
 * Both functions hand straight over to the engine's registration and its registry of statics.
 */
#include "game/GameComponents.h"

#include "core/Registry.h"
#include "engine/Engine.h"

namespace duskhouse {

void RegisterAllComponents() { dh::RegisterEngineComponents(); }

void ResetProcessState() { dh::Registry::Get().ResetAllStatics(); }

}  // namespace duskhouse
