// The developer's frame-rate readout: lowest and highest frame rate of each 2-second window,
// drawn as overlay text. Starting it also asks for the fastest frame policy (no vertical sync,
// 900 frames per second); the window build honours that only where the readout is placed.
#pragma once

#include "core/Component.h"
#include "core/GuiBuffer.h"
#include "math/Vec.h"

namespace duskhouse {

class FPS : public dh::Component {
  DH_COMPONENT(FPS, Component)
 public:
  dh::Rect fpsRect;       // where the label goes, screen units, origin top-left (set at start)
  float MinFPS = 0;       // lowest frame rate of the current window
  float MaxFPS = 0;       // highest frame rate of the current window
  dh::GuiStyle guiStyle;  // text style of the label
  float timeLeft = 2;     // seconds left in the current window

  void Start() override;
  void OnGUI(dh::GuiBuffer& gui) override;
};

}  // namespace duskhouse
