// The fire button "IcoShoot" of the stun gun, shown by the hand while the gun is held. A press
// with a charge left fires the projectile "bullet" from "BulletPos" along the view of
// "FirstPersonCharacter" (pitch included) with "Sound/electricsound"; without one it raises
// Text1. A hidden or caught player does not fire at all, not even the notice. A projectile that
// reaches an enemy stuns it; the enemies know it by its tag "bullet".
// Data: {"type": "Button", "onClick": [{"target": ".", "component": "IcoShoot", "op": "Shoot"}]}
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace duskhouse {

class IcoShoot : public dh::Component {
  DH_COMPONENT(IcoShoot, Component)
 public:
  static constexpr float kShotForce = 1300;  // newtons over one fixed step

  dh::Ref<dh::GameObject> PlayerC;    // "FirstPersonCharacter": its forward aims the shot
  dh::Ref<dh::GameObject> BulletPos;  // "BulletPos": where the projectile starts

  void Start() override;
  void Shoot();
};

}  // namespace duskhouse
