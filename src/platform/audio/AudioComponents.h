// Registration of the audio components (AudioSource, AudioListener) and the headless audio
// system (the window build swaps in SDL2_mixer with InstallSdlAudio, audio/sdl/SdlAudio.h).
#pragma once

namespace dh {

class World;

void RegisterAudioComponents();
// Installs the audio system with the null backend (idempotent).
void InstallAudioSystem(World& world);

}  // namespace dh
