// The gear icon of the game scenes: asks the host for the panel advertisement, then opens a
// new settings panel ("UI/PanelSetup" as "PanelSetup" under "Canvas"), every time it is tapped.
// The desktop window's Escape key opens one too, but never a second.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class IcoSetup : public dh::Component {
  DH_COMPONENT(IcoSetup, dh::Component)
 public:
  static constexpr const char* kResource = "UI/PanelSetup";
  static constexpr const char* kPanelName = "PanelSetup";

  void ShowSetup();

  // Desktop shortcut: Escape does what tapping the gear does while no settings panel is open.
  void Update() override;
};

}  // namespace duskhouse
