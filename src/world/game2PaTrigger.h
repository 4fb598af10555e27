// Chapter 2: a marker on the grandpa's way from the back door to his post. The first enemy
// body that passes it tells the dog that the grandpa has gone by (game2_PosGrandPA = 1); the
// marker then removes itself. The player walks through it unnoticed.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class game2PaTrigger : public dh::Component {
  DH_COMPONENT(game2PaTrigger, Component)
 public:
  void Start() override;
  void OnTriggerEnter(dh::Collider& other) override;
  void OnCollisionEnter(const dh::Collision& collision) override;

 private:
  void Passed();
};

}  // namespace duskhouse
