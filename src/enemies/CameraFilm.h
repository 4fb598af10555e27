// A presentation shot: the camera rises slowly (0.1 m/s) while it watches "PromoSphere" drift
// up and to the side (0.1 m/s in x and in y) from the first frame on. It never ends; it runs as
// long as its object is active.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace duskhouse {

class CameraFilm : public dh::Component {
  DH_COMPONENT(CameraFilm, Component)
 public:
  static constexpr float kRise = 0.1f;   // metres per second
  static constexpr float kDrift = 0.1f;  // metres per second, x and y

  float StartPos = 0;                   // the camera's height
  float Timer1 = 0;                     // seconds; the sphere drifts while it is below 0
  dh::Ref<dh::GameObject> PromoSphere;  // "PromoSphere"

  void Start() override;
  void Update() override;
};

}  // namespace duskhouse
