// The drop button "IcoDropDown": its press lets go of the held item. The hand (MeHuman) shows it
// while an item is held and puts the item back into the world on its next frame.
// Data: {"type": "Button", "onClick": [{"target": ".", "component": "IcoDropDown",
//        "op": "ClickIco"}]}, {"type": "IcoDropDown"}
#pragma once

#include "core/Component.h"

namespace duskhouse {

class IcoDropDown : public dh::Component {
  DH_COMPONENT(IcoDropDown, Component)
 public:
  // Asks the ad bridge for a custom ad, empties the hand with a drop request and plays
  // "Sound/SoundPut" (the hand plays it once more as it drops the item).
  void ClickIco();
};

}  // namespace duskhouse
