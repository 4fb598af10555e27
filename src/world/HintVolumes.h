// One-time hints: invisible volumes that tell the player something the first time he walks
// in. Each raises its fixed notice (only if no notice is on screen) and removes itself either
// way, so a hint that meets another notice is simply lost: hints are a nudge, not a lesson.
#pragma once

#include "core/Component.h"

namespace duskhouse {

// The car in the garage can be repaired by tapping it (Text14).
class HelpCar : public dh::Component {
  DH_COMPONENT(HelpCar, Component)
 public:
  void Start() override;
  void OnTriggerEnter(dh::Collider& other) override;
};

// The hole in the floor wants a board (Text22).
class HelpDiraPol : public dh::Component {
  DH_COMPONENT(HelpDiraPol, Component)
 public:
  void Start() override;
  void OnTriggerEnter(dh::Collider& other) override;
};

// The crawlspace the enemies cannot reach (Text28).
class HelpSafeZona : public dh::Component {
  DH_COMPONENT(HelpSafeZona, Component)
 public:
  void Start() override;
  void OnTriggerEnter(dh::Collider& other) override;
};

// Cabinets hide the player when their door is tapped (Text13).
class HelpShkaff : public dh::Component {
  DH_COMPONENT(HelpShkaff, Component)
 public:
  void Start() override;
  void OnTriggerEnter(dh::Collider& other) override;
};

}  // namespace duskhouse
