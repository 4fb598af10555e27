// The form an animator controller takes as a resource file, so that the asset check reads it
// like every other resource:
//
//   assets/resources/Anim/Granny.json:
//   {"name": "Granny", "components": [{"type": "AnimatorController", "controller": {...}}]}
//
// The component itself does nothing at run time; Animators read the "controller" object
// (format in AnimatorControllerData.h) straight from the resource.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/Component.h"

namespace dh {

using Json = nlohmann::json;

class AnimatorController : public Component {
  DH_COMPONENT(AnimatorController, Component)
 public:
  // The controller object inside a resource's data, or null when it holds none.
  static const Json* FindIn(const Json& resource);
};

}  // namespace dh
