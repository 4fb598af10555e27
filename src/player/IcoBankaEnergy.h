// The drink button "IcoBankaEnergy" (resource "UI/IcoBankaEnergy"), with the number of cans
// carried in its label "TextBankaEnergy". A press starts a drink of 60 seconds unless one is
// still working (then nothing happens and the can is kept); the button goes with the last can.
// The hand (MeHuman) counts the drink down and keeps the extra speed for its first 58 seconds.
// Data: {"type": "Button", "onClick": [{"target": ".", "component": "IcoBankaEnergy",
//        "op": "StartEnergy"}]}
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace duskhouse {

class IcoBankaEnergy : public dh::Component {
  DH_COMPONENT(IcoBankaEnergy, Component)
 public:
  static constexpr float kDrinkTime = 60;  // seconds

  dh::Ref<dh::GameObject> TextBankaEnergy;  // "TextBankaEnergy"

  void Start() override;
  void StartEnergy();
};

}  // namespace duskhouse
