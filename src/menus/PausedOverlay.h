// The paused screen put up by the settings panel's pause button ("UI/PausedOverlay"): while it
// is up the game clock stands still (time scale 0: nothing moves, no timer runs, no enemy
// walks) and every sound holds where it is; a tap anywhere on it (or E under the dot) takes it
// down and the game goes on where it stood. It covers the whole screen, so nothing behind it
// takes the tap.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class PausedOverlay : public dh::Component {
  DH_COMPONENT(PausedOverlay, dh::Component)
 public:
  static constexpr const char* kResource = "UI/PausedOverlay";
  static constexpr const char* kName = "PausedOverlay";

  void Start() override;
  void OnDestroy() override;
  // Bound to the overlay's button: takes the overlay down.
  void Resume();

  // Puts the overlay up (once: a second call while it is up does nothing).
  static void Show(dh::World& world);

 private:
  void Release();
  bool holding_ = false;
  float scaleBefore_ = 1;
  bool audioPausedBefore_ = false;
};

// On the settings panel's pause button: closes the panel and puts the overlay up.
class PauseButton : public dh::Component {
  DH_COMPONENT(PauseButton, dh::Component)
 public:
  void Start() override;
  void Pause();
};

}  // namespace duskhouse
