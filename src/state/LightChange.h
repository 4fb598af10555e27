// A lamp that pulses: mid grey at the start of every 8-second period, fading to black within
// the first second, black for six seconds, back to grey in the last one. Drives the colour of
// the Light on its own object from the game clock.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"
#include "math/Vec.h"

namespace dh {
class Light;
}  // namespace dh

namespace duskhouse {

class LightChange : public dh::Component {
  DH_COMPONENT(LightChange, Component)
 public:
  dh::Color lerpedColor = dh::Color::white();  // the colour last given to the light

  void Start() override;
  void Update() override;

 private:
  dh::Ref<dh::Light> light_;
};

}  // namespace duskhouse
