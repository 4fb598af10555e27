// A marker the chapter-2 scene carries near the broken bridge. It has no fields and does
// nothing: its set-up and per-frame steps are empty.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class DogMost : public dh::Component {
  DH_COMPONENT(DogMost, Component)
};

}  // namespace duskhouse
