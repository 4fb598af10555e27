/*
 * Touches each navigation component's StaticType to register it, and gives a world one Navigation
 * that reads colliders.
 */
#include "nav/NavComponents.h"

#include <memory>

#include "core/World.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshModifier.h"
#include "nav/NavMeshObstacle.h"
#include "nav/Navigation.h"
#include "nav/ColliderGeometrySource.h"

namespace dh {

void RegisterNavComponents() {
  NavMeshAgent::StaticType();
  NavMeshModifier::StaticType();
  NavMeshObstacle::StaticType();
}

void InstallNavigation(World& world) {
  // Keeps the installed system, and whatever it holds, from being replaced.
  if (world.Get<Navigation>()) return;
  world.Install<Navigation>(std::make_unique<Navigation>(std::make_unique<ColliderGeometrySource>()));
}

}  // namespace dh
