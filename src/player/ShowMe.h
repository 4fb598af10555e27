// The come-out button "icoShowMe" (resource "UI/icoShowMe"), put up by a hiding place: its
// press ends the hiding and removes the button.
// Data: {"type": "Button", "onClick": [{"target": ".", "component": "ShowMe", "op": "ShowMePls"}]}
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace dh {
class Camera;
}  // namespace dh

namespace duskhouse {

class ShowMe : public dh::Component {
  DH_COMPONENT(ShowMe, Component)
 public:
  dh::Ref<dh::Camera> Cam;  // the hiding camera to switch off

  // PlayerHide = 0, the hiding camera off, the button gone.
  void ShowMePls();
};

}  // namespace duskhouse
