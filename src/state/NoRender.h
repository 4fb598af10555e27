// Hides its object's mesh when the object starts; colliders and triggers stay, only the
// drawing stops (invisible walls, trigger volumes modelled as boxes).
#pragma once

#include "core/Component.h"

namespace duskhouse {

class NoRender : public dh::Component {
  DH_COMPONENT(NoRender, Component)
 public:
  void Start() override;
};

}  // namespace duskhouse
