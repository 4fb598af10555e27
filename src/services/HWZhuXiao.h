// The account-deletion entry of a menu. Each time its element is enabled it asks the host
// ("SetZhuXiao" with the object's name, "setZhuXiao" and TestValue). The host answers
// "setZhuXiao": "-1" hides the element, any other answer changes nothing. A tap on the
// element asks the bridge to clear the app's data
// (ADSS.CleanPackageData, host "CleanPackageData"); the tap is wired on the first enabling only,
// however often the element is shown again.
#pragma once

#include <string>
#include <string_view>

#include "core/Component.h"

namespace duskhouse {

class HWZhuXiao : public dh::Component {
  DH_COMPONENT(HWZhuXiao, dh::Component)
 public:
  static constexpr const char* kHostMethod = "SetZhuXiao";
  static constexpr const char* kCallback = "setZhuXiao";

  std::string TestValue = "-1";
  bool FirstEnable = false;  // the first enabling has wired the button

  void OnEnable() override;

  void SetZhuXiao(std::string_view objectName, std::string_view callback, std::string_view value);
  void setZhuXiao(std::string_view value);
};

}  // namespace duskhouse
