// The ears of the scene, normally on the main camera. With none enabled, the object tagged
// "MainCamera" hears. Its operations are the game's sound setting, callable from buttons:
// SetVolume(0..1), SetMuted(bool), ToggleMute() act on the whole world's sound.
#pragma once

#include "core/Component.h"

namespace dh {

class AudioListener : public Component {
  DH_COMPONENT(AudioListener, Component)
 public:
  void OnEnable() override;
  void OnDisable() override;

  void SetVolume(float volume);
  void SetMuted(bool muted);
  void ToggleMute();

 private:
  friend class AudioSystem;
  int listSlot_ = -1;
};

}  // namespace dh
