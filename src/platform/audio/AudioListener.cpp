/*
 * Joins and leaves the audio system's listener list as the component is enabled and disabled, and
 * forwards the sound setting to that system, so the setting belongs to the world and not to one
 * listener. Without an audio system each call does nothing.
 */
#include "audio/AudioListener.h"

#include "audio/AudioSystem.h"
#include "core/Reflect.h"
#include "core/World.h"

namespace dh {

DH_REFLECT(AudioListener) {
  t.Op("SetVolume", &AudioListener::SetVolume).Op("SetMuted", &AudioListener::SetMuted).Op("ToggleMute", &AudioListener::ToggleMute);
}

void AudioListener::OnEnable() {
  if (AudioSystem* a = world().Get<AudioSystem>()) a->Add(*this);
}

void AudioListener::OnDisable() {
  if (AudioSystem* a = world().Get<AudioSystem>()) a->Remove(*this);
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* a = world().Get<AudioSystem>()) a->SetMasterVolume(volume);
}

void AudioListener::SetMuted(bool muted) {
  if (AudioSystem* a = world().Get<AudioSystem>()) a->SetMuted(muted);
}

void AudioListener::ToggleMute() {
  if (AudioSystem* a = world().Get<AudioSystem>()) a->SetMuted(!a->muted());
}

}  // namespace dh
