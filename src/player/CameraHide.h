// A hiding place (a wardrobe, a cabinet): the camera inside it, on an object that also carries
// the tap collider. A tap within 4 units while no enemy sees the player (granny and grandpa;
// the dog is not asked) hides him: the view switches to this camera, the legs freeze and the
// enemies stop seeing him (VariblesGlobal::PlayerHide = 1) until the come-out button
// "icoShowMe" (ShowMe) is pressed. A tap while seen only raises Text4. With CallGrandMA, one
// hiding in three calls the granny to the spot.
#pragma once

#include "core/Ref.h"
#include "world/ClickInteract.h"

namespace dh {
class Camera;
}  // namespace dh

namespace duskhouse {

class CameraHide : public ClickInteract {
  DH_COMPONENT(CameraHide, ClickInteract)
 public:
  static constexpr int kCallOdds = 3;  // one hiding in this many calls the granny

  CameraHide();

  dh::Ref<dh::Camera> Cam;  // the camera on this object; off except while hiding here
  bool CallGrandMA = true;  // whether hiding here may call the granny

  void HideMe();

 private:
  void OnSceneStart() override;
  bool GateOpen() const override;
  // Taps while already hidden (or caught) are not taps on the hiding place at all.
  bool TouchDownFirst() override;
  bool ReleaseAllowed() const override;
  void Action() override { HideMe(); }
};

}  // namespace duskhouse
