// A button that asks for the custom advertisement on each tap (bound to ShowAds).
#pragma once

#include "core/Component.h"

namespace duskhouse {

class adcontroller : public dh::Component {
  DH_COMPONENT(adcontroller, dh::Component)
 public:
  void ShowAds();
};

}  // namespace duskhouse
