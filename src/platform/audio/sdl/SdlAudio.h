// The window build's sound: call once after the World exists (and after the engine systems
// are installed). Installs the audio system if needed, opens the sound device through
// SDL2_mixer and synthesises every catalogued sound. Without a sound device it logs one line
// and the game runs silent on the null backend. Returns whether a device is open.
#pragma once

namespace dh {

class World;

bool InstallSdlAudio(World& world);

}  // namespace dh
