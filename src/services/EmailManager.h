// The support-mail entry of a menu. Each time its element is enabled it asks the host
// ("SetEmail" with the object's name, "setEmail" and TestValue) and makes the element's
// button untappable. The host answers "setEmail": "-1" hides the element; a mailbox name
// makes the label read "客服邮箱：<name>@<support mail domain>" (the domain is a setting).
// An answer that cannot make an address (empty, or already holding an '@') is logged and
// leaves the label as the scene gave it.
#pragma once

#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Ref.h"

namespace dh {
class Text;
}  // namespace dh

namespace duskhouse {

class EmailManager : public dh::Component {
  DH_COMPONENT(EmailManager, dh::Component)
 public:
  static constexpr const char* kHostMethod = "SetEmail";
  static constexpr const char* kCallback = "setEmail";
  static constexpr const char* kLabelPrefix = "客服邮箱：";

  dh::Ref<dh::Text> EmailNum;  // set in the scene
  std::string TestValue = "-1";

  void OnEnable() override;

  void SetEmail(std::string_view objectName, std::string_view callback, std::string_view value);
  void setEmail(std::string_view value);
};

}  // namespace duskhouse
