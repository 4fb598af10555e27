// Volumes watched over by the grandpa's security cameras (chapter 1: Zone1 in the hall, Zone2
// in the garage) and his watch point on the chapter-2 path to the dock (game2PaTrigger2).
// While he stands at his post, the player walking in sends him to the player's position
// (HumanPa::State2 = 1, through state/Alarm.h); away from the post they do nothing. They stay armed for good and fire
// on every entry.
#pragma once

#include "core/Component.h"

namespace duskhouse {

// The hall camera: silent once its cable is cut (VariblesGlobal::Camera01). Shows the camera
// icon when it alarms.
class Zone1 : public dh::Component {
  DH_COMPONENT(Zone1, Component)
 public:
  void Start() override;
  void OnTriggerEnter(dh::Collider& other) override;
};

// The garage camera, which has no cable; shows the camera icon when it alarms.
class Zone2 : public dh::Component {
  DH_COMPONENT(Zone2, Component)
 public:
  void Start() override;
  void OnTriggerEnter(dh::Collider& other) override;
};

// Chapter 2: the grandpa sees this stretch of path from his post; no icon.
class game2PaTrigger2 : public dh::Component {
  DH_COMPONENT(game2PaTrigger2, Component)
 public:
  void Start() override;
  void OnTriggerEnter(dh::Collider& other) override;
};

}  // namespace duskhouse
