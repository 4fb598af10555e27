// A light of the scene. The renderer lights each camera's view with the lights nearest to it
// (at least 8 per frame; directional lights always count).
#pragma once

#include "core/Component.h"
#include "math/Vec.h"

namespace dh {

enum class LightType { Spot, Directional, Point };

class Light : public Component {
  DH_COMPONENT(Light, Component)
 public:
  LightType lightType = LightType::Point;  // "lightType" in scene data ("type" names the class)
  Color color = Color::white();            // multiplied by intensity
  float intensity = 1;                     // >= 0
  float range = 10;                        // metres; point and spot lights reach no further
  float spotAngle = 30;                    // full cone angle in degrees, spot lights only

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderScene;
  int listSlot_ = -1;
};

}  // namespace dh
