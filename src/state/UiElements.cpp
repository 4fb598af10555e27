#include "state/UiElements.h"

#include <string>

#include "core/Log.h"
#include "core/World.h"

namespace duskhouse {

using dh::GameObject;
using dh::Log;
using dh::World;

GameObject* UiElements::Show(World& world, std::string_view resourcePath,
                             std::string_view objectName, std::string_view parentName) {
  GameObject* parent = world.Find(parentName);
  if (!parent) {
    Log::Error("UI element '" + std::string(objectName) + "': no active object '" +
               std::string(parentName) + "' to put it under; the scene needs one");
  }
  // Parented while it is built, so its components wake up already inside their layout.
  GameObject* go = world.Instantiate(resourcePath, parent ? &parent->transform() : nullptr, false);
  if (go) go->SetName(objectName);
  return go;
}

}  // namespace duskhouse
