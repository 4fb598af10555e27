// Small pieces the menu screens and panels share: filling a label of the scene from the
// message table, and putting up the loading panel before a scene change.
//
//   MenuUi::SetLabel(world, "TextStart", VariblesGlobalText::Text25, "StartUiMain");
//   MenuUi::ShowLoadingPanel(world);     // "UI/PanelLoad" as "PanelLoad" under "Canvas"
#pragma once

#include <string_view>

namespace dh {
class GameObject;
class Text;
class World;
}  // namespace dh

namespace duskhouse {

class MenuUi {
 public:
  static constexpr const char* kLoadingResource = "UI/PanelLoad";
  static constexpr const char* kLoadingName = "PanelLoad";

  // The Text of the active object `name`, or null after one error line naming `who` (a label
  // the scene lacks is a content error; the screen still works without it).
  static dh::Text* FindLabel(dh::World& world, std::string_view name, std::string_view who);
  // Sets that label's text; false when there is no such label.
  static bool SetLabel(dh::World& world, std::string_view name, std::string_view text,
                       std::string_view who);
  // The object `name` anywhere below `root`, hidden ones included: depth-first, each level's
  // direct children before their subtrees. Null when there is none.
  static dh::GameObject* FindBelow(dh::GameObject& root, std::string_view name);
  // The Text of the object `name` anywhere below `root`, hidden ones included, or null after
  // one error line. For panels that fill their labels while they are still hidden.
  static dh::Text* FindLabelBelow(dh::GameObject& root, std::string_view name,
                                  std::string_view who);

  // The loading panel, or null when the resource is missing (the loader logs that).
  static dh::GameObject* ShowLoadingPanel(dh::World& world);
};

}  // namespace duskhouse
