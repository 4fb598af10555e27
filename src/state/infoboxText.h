// The notice box itself (the component on "UI/infobox"): shows the message its raiser left in
// VariblesGlobal::infoboxText and removes the box after 5 seconds, with no fading. While the
// box exists no other notice can go up (see Notice), so a message raised meanwhile is lost.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class infoboxText : public dh::Component {
  DH_COMPONENT(infoboxText, Component)
 public:
  static constexpr const char* kTextObject = "infoboxText";  // the label inside the resource

  float TimeLeft = 5.0f;  // seconds until the notice removes itself, counted in frame time

  void Start() override;
  void Update() override;
};

}  // namespace duskhouse
