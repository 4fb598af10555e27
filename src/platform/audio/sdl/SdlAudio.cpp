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
#ifdef __EMSCRIPTEN__
  // A page has no threads: each clip is made when first played (Get), one at a time.
#else
  audio.clips().SynthesizeAllInBackground();
#endif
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
