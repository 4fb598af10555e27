// How every on-screen element made at run time is put up: built from a "UI/" resource, given a
// fixed object name (the name is how other components find, test and remove it) and parented
// to the UI root "Canvas" (or another UI object) without keeping its world position, so that
// it takes its layout from its new parent.
//
//   UiElements::Show(world, "UI/IcoCamera", "IcoCamera");
//   UiElements::Show(world, "UI/Chapter1", "Chapter1", "CanvasBlack");
#pragma once

#include <string_view>

namespace dh {
class World;
class GameObject;
}  // namespace dh

namespace duskhouse {

class UiElements {
 public:
  static constexpr const char* kCanvas = "Canvas";

  // The new element, or null when the resource is missing (logged by the loader). A missing
  // parent object is logged and the element is left at the root, where nothing else breaks.
  static dh::GameObject* Show(dh::World& world, std::string_view resourcePath,
                              std::string_view objectName, std::string_view parentName = kCanvas);
};

}  // namespace duskhouse
