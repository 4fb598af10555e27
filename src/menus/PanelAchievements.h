// The achievements list of the main menu (object "PanelAchievements"). When the panel starts
// it fills the four row labels and removes the check mark of every achievement not yet
// earned. It does not refresh while it exists.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class PanelAchievements : public dh::Component {
  DH_COMPONENT(PanelAchievements, dh::Component)
 public:
  void Start() override;
};

}  // namespace duskhouse
