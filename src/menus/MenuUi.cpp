/*
 * Finds objects by name, either across the world or below a given root, and fills or returns their
 * Text. The label lookups share one error report, and a null or false result lets the caller carry
 * on without the label.
 */
#include "menus/MenuUi.h"

#include <string>

#include "core/Log.h"
#include "core/World.h"
#include "state/UiElements.h"
#include "ui/Text.h"

namespace duskhouse {

using dh::GameObject;
using dh::Log;
using dh::Text;
using dh::Transform;
using dh::World;

namespace {

// Depth-first, direct children before grandchildren at each level, hidden objects included.
Transform* FindIn(Transform& parent, std::string_view name, int depth) {
  // The root's own children are checked at depth 0, so the search reaches 65 levels below the root
  // before a branch is given up.
  if (depth > 64) return nullptr;  // a broken, cyclic or absurdly deep tree
  for (Transform* child : parent.children())
    if (child->gameObject().name() == name) return child;
  // This is not a search by nearest level: if A/C/X and B/X both exist and A comes before B, A/C/X
  // is returned, because A's subtree is finished first.
  for (Transform* child : parent.children())
    if (Transform* found = FindIn(*child, name, depth + 1)) return found;
  return nullptr;
}

// Covers both an absent object and one without a Text. The scene named is the active one, even
// when the search was limited to a panel.
void ReportMissing(World& world, std::string_view name, std::string_view who) {
  Log::Error(std::string(who) + ": scene '" + world.scenes().activeSceneName() +
             "' has no label '" + std::string(name) +
             "' (an object with a Text); its text is left out");
}

}  // namespace

Text* MenuUi::FindLabel(World& world, std::string_view name, std::string_view who) {
  GameObject* go = world.Find(name);
  // Only the one object found is examined; another of the same name that does have a Text is not
  // tried.
  Text* text = go ? go->GetComponent<Text>() : nullptr;
  if (!text) ReportMissing(world, name, who);
  return text;
}

bool MenuUi::SetLabel(World& world, std::string_view name, std::string_view value,
                      std::string_view who) {
  Text* text = FindLabel(world, name, who);
  if (!text) return false;
  text->text = std::string(value);
  return true;
}

GameObject* MenuUi::FindBelow(GameObject& root, std::string_view name) {
  Transform* t = FindIn(root.transform(), name, 0);
  return t ? &t->gameObject() : nullptr;
}

Text* MenuUi::FindLabelBelow(GameObject& root, std::string_view name, std::string_view who) {
  GameObject* go = FindBelow(root, name);
  Text* text = go ? go->GetComponent<Text>() : nullptr;
  if (!text) ReportMissing(root.world(), name, who);
  return text;
}

GameObject* MenuUi::ShowLoadingPanel(World& world) {
  return UiElements::Show(world, kLoadingResource, kLoadingName);
}

}  // namespace duskhouse
