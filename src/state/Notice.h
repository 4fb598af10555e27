// The notice: a short text box that tells the player what he just did or needs. Every part of
// the game that explains something raises one the same way:
//
//   Notice::Raise(world, VariblesGlobalText::Text12);
//
// While a notice is on screen (an object named "infobox" exists) a new one is dropped, not
// queued, and the caller goes on with its own action. Otherwise the message goes into
// VariblesGlobal::infoboxText and "UI/infobox" is put up under "Canvas"; its infoboxText
// component shows the message and removes the box after 5 seconds.
#pragma once

#include <string_view>

namespace dh {
class World;
}  // namespace dh

namespace duskhouse {

class Notice {
 public:
  static constexpr const char* kObjectName = "infobox";
  static constexpr const char* kResource = "UI/infobox";

  // True when the notice went up; false when it was dropped because one is showing (or the
  // resource is missing, which the loader logs).
  static bool Raise(dh::World& world, std::string_view message);
  static bool Showing(const dh::World& world);
};

}  // namespace duskhouse
