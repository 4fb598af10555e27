// What a route's "expect" step checks, against the running game: the active scene, objects
// present or gone, a field of the shared game state or of a component, where the player (or
// another object) stands, a preference, a value of a save record. Numbers compare with a little
// slack (floats written in a route read back from floats).
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dh {
class GameObject;
class World;
}  // namespace dh

namespace duskhouse {

class RouteChecks {
 public:
  static constexpr const char* kSaveRecord = "save.txt";  // the game's own record

  // True when `expect` (the step's "expect" object) holds now; `got` says what was found
  // instead. `player` is the player's object, or null when there is none.
  static bool Holds(dh::World& world, const dh::GameObject* player, const nlohmann::json& expect,
                    std::string& got);
  // The value of the shared game state's field `name` (the catch count, the hiding flag, the
  // mode...); false when there is no such field.
  static bool Global(std::string_view name, nlohmann::json& out);
};

}  // namespace duskhouse
