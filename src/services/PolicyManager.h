// The privacy-policy entry of a menu. Each time its element is enabled it asks the host
// ("SetPolicy" with the object's name, "setPolicy" and TestValue). The host answers
// "setPolicy": "-1" hides the element, any other answer changes nothing. A tap on the
// element calls the host method "Policy"; the tap is wired on the first enabling only, however
// often the element is shown again.
#pragma once

#include <string>
#include <string_view>

#include "core/Component.h"

namespace duskhouse {

class PolicyManager : public dh::Component {
  DH_COMPONENT(PolicyManager, dh::Component)
 public:
  static constexpr const char* kHostMethod = "SetPolicy";
  static constexpr const char* kCallback = "setPolicy";

  std::string TestValue = "-1";
  bool FirstEnable = false;  // the first enabling has wired the button

  void OnEnable() override;

  void SetPolicy(std::string_view objectName, std::string_view callback, std::string_view value);
  void setPolicy(std::string_view value);
  // The host call "Policy": the host shows its privacy policy.
  void Policy();
};

}  // namespace duskhouse
