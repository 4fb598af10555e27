// The camera icon that a security-camera zone puts up while the camera sees the player: it
// pulses its size between 140 and 180 canvas units, about once a second, until the zone
// removes it.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace dh {
class RectTransform;
}  // namespace dh

namespace duskhouse {

class IcoCamera : public dh::Component {
  DH_COMPONENT(IcoCamera, Component)
 public:
  int State = 0;       // not used
  float Size = 140;    // width and height of the icon, canvas units
  float SizePlus = 0;  // change of Size per frame; fixed when the pulse turns

  void Start() override;
  void Update() override;

 private:
  dh::Ref<dh::RectTransform> rect_;
};

}  // namespace duskhouse
