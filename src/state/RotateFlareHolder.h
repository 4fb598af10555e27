// Keeps its object spinning about its own axes (a lens-flare holder, a slowly turning prop).
#pragma once

#include "core/Component.h"

namespace duskhouse {

class RotateFlareHolder : public dh::Component {
  DH_COMPONENT(RotateFlareHolder, Component)
 public:
  void Update() override;
};

}  // namespace duskhouse
