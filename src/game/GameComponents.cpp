#include "game/GameComponents.h"

#include "engine/Engine.h"

namespace duskhouse {

void RegisterAllComponents() { dh::RegisterEngineComponents(); }

}  // namespace duskhouse
