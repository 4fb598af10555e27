// A caption in the world (a sign, a poster, a photo's inscription): when its object starts,
// the text mesh on the object shows the message-table caption that Number selects.
//
//   1 NO_translate1   2 NO_translate2   3 Text19   4 Text36   5 Text47   6 Text48   7 Text52
//
// Any other number leaves the text the scene gave the object.
#pragma once

#include <cstdint>

#include "core/Component.h"

namespace duskhouse {

class Pictures : public dh::Component {
  DH_COMPONENT(Pictures, Component)
 public:
  int32_t Number = 0;  // which caption, set per object in the scene

  void Start() override;
};

}  // namespace duskhouse
