// The workbench where the stun gun is put together. The finished gun "gm_Pistol" waits 100
// units below its place on the bench; a tap within 3 units with both parts collected brings it
// up with "Sound/metalhit", once. With fewer parts the tap raises Text11.
#pragma once

#include "core/Ref.h"
#include "math/Vec.h"
#include "world/ClickInteract.h"

namespace duskhouse {

class warbench : public ClickInteract {
  DH_COMPONENT(warbench, ClickInteract)
 public:
  static constexpr float kHiddenDepth = 100;  // units the gun waits below the bench

  warbench();

  dh::Ref<dh::GameObject> gm_pistol;  // the finished gun "gm_Pistol"
  dh::Vec3 PosPistol;                 // its place on the bench
  int State = 0;                      // 1 once the gun is assembled

 private:
  void OnSceneStart() override;
  void Action() override { TakeObject(); }
  void TakeObject();
};

}  // namespace duskhouse
