/*
 * Registers the audio components by asking for their static types, and forwards system
 * installation to AudioSystem.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"

namespace dh {

void RegisterAudioComponents() {
  AudioSource::StaticType();
  AudioListener::StaticType();
}

void InstallAudioSystem(World& world) { AudioSystem::Install(world); }

}  // namespace dh
