// Removes its object after a delay: the timer every sound and effect resource carries, so that
// what is instantiated to be heard or seen once cleans itself up.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class Destroy : public dh::Component {
  DH_COMPONENT(Destroy, Component)
 public:
  // Seconds until the object removes itself, counted in frame time; set in each resource. At 0
  // or less the object goes on its first frame.
  float DestroyTimer = 0;

  void Update() override;
};

}  // namespace duskhouse
