// The navigation part's entry points for the engine: its component classes, registered so
// that scene data can name them, and the Navigation system installed with the geometry source
// the game uses.
#pragma once

namespace dh {

class World;

// Registers NavMeshAgent, NavMeshModifier and NavMeshObstacle. Safe to call more than once.
void RegisterNavComponents();
// Installs Navigation in `world`, building each scene's navmesh from its solid colliders.
// Returns without change when one is installed already.
void InstallNavigation(World& world);

}  // namespace dh
