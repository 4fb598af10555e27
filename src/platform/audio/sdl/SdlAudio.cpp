#include "audio/sdl/SdlAudio.h"

#include <string>

#include "audio/AudioSystem.h"
#include "audio/sdl/SdlMixerBackend.h"
#include "core/Log.h"
#include "core/World.h"

namespace dh {

bool InstallSdlAudio(World& world) {
  AudioSystem& audio = AudioSystem::Install(world);
  // Synthesised up front, so the first door of the game does not cost a frame, on a thread of
  // its own, so the first frame does not wait for it either.
  audio.clips().SynthesizeAllInBackground();
  std::string error;
  std::unique_ptr<SdlMixerBackend> backend = SdlMixerBackend::Open(error);
  if (!backend) {
    Log::Error("no sound device (" + error + "): the game runs silent; SDL_AUDIODRIVER=dummy silences this line");
    return false;
  }
  audio.SetBackend(std::move(backend));
  return true;
}

}  // namespace dh
