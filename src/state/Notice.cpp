/*
 * Allows one notice at a time, with the named box's presence in the world as the only flag.
 */
#include "state/Notice.h"

#include "core/World.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::World;

bool Notice::Showing(const World& world) { return world.Find(kObjectName) != nullptr; }

bool Notice::Raise(World& world, std::string_view message) {
  if (Showing(world)) return false;
  // Must be set before the new box's Start reads it.
  VariblesGlobal::infoboxText = message;
  return UiElements::Show(world, kResource, kObjectName) != nullptr;
}

}  // namespace duskhouse
