// Chapter 2: the far end of the bridge, an invisible volume. Reaching it is the walk-out
// escape: nothing can refuse it, whatever the player holds. It records the bridge
// achievement and the progress marker, saves, and loads the ending "final2" (walk ending).
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace duskhouse {

class Game2FinishMost : public dh::Component {
  DH_COMPONENT(Game2FinishMost, Component)
 public:
  dh::Ref<dh::GameObject> Player;  // "FPSController"

  void Start() override;
  void OnTriggerEnter(dh::Collider& other) override;

 private:
  void SoundComplete();
};

}  // namespace duskhouse
