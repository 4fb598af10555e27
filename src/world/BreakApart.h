// On the broken pieces of a wall, crate or barrel ("WallEmu", "BoxEmu", "BochkaEmu"): when
// the pieces appear, each loose piece (a child with a Rigidbody) is sent flying away from the
// middle of the broken thing, a little upwards and spinning, so the pile falls apart rather
// than standing in the shape of what it was.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class BreakApart : public dh::Component {
  DH_COMPONENT(BreakApart, Component)
 public:
  float Speed = 2.5f;   // m/s away from the middle
  float Lift = 1.0f;    // m/s upwards on top of that
  float Spin = 4.0f;    // rad/s at most about each axis
  float Jitter = 0.3f;  // share of Speed by which each piece differs

  void Start() override;
};

}  // namespace duskhouse
