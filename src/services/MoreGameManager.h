// The more-games entry of a menu. Each time its element is enabled it asks the host
// ("SetMoreGame" with the object's name, "setMoreGame" and TestValue). The host answers
// "setMoreGame": "-1" hides the element, any other answer changes nothing. A tap on the
// element calls the host method "MoreGame"; the tap is wired on the first enabling only, however
// often the element is shown again.
#pragma once

#include <string>
#include <string_view>

#include "core/Component.h"

namespace duskhouse {

class MoreGameManager : public dh::Component {
  DH_COMPONENT(MoreGameManager, dh::Component)
 public:
  static constexpr const char* kHostMethod = "SetMoreGame";
  static constexpr const char* kCallback = "setMoreGame";

  std::string TestValue = "-1";
  bool FirstEnable = false;  // the first enabling has wired the button

  void OnEnable() override;

  void SetMoreGame(std::string_view objectName, std::string_view callback, std::string_view value);
  void setMoreGame(std::string_view value);
  // The host call "MoreGame": the host opens its list of games.
  void MoreGame();
};

}  // namespace duskhouse
