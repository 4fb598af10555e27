// A panel's "continue" button: back into chapter 1, "game".
#pragma once

#include "core/Component.h"

namespace duskhouse {

class PanelLoad2 : public dh::Component {
  DH_COMPONENT(PanelLoad2, dh::Component)
 public:
  void btnContinue();
};

}  // namespace duskhouse
