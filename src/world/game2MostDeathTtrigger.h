// Chapter 2: the river under the bridge. A player who falls in is put back at "SpawnPoint"
// with everything else as it was: no catch, no notice, the item stays in his hand.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace duskhouse {

class game2MostDeathTtrigger : public dh::Component {
  DH_COMPONENT(game2MostDeathTtrigger, Component)
 public:
  dh::Ref<dh::GameObject> Player;  // "FPSController"

  void Start() override;
  void OnTriggerEnter(dh::Collider& other) override;

 private:
  dh::Ref<dh::GameObject> spawnPoint_;
};

}  // namespace duskhouse
