// Voices through SDL2_mixer: one mixer channel per voice slot, each clip converted once to
// the device's format (and once per pitch used) and kept. Open fails quietly when there is no
// sound device; the caller then keeps the silent backend. A looping voice moved part way in
// (AudioSource::SetTime) restarts from its beginning here; one-shots start where asked.
// Destroy the World (and with it this backend) before SDL_Quit.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioBackend.h"

struct Mix_Chunk;

namespace dh {

class SdlMixerBackend : public AudioBackend {
 public:
  // Opens the audio device; null (with the reason in `error`) when that fails.
  static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
  ~SdlMixerBackend() override;

  const char* name() const override { return "SDL2_mixer"; }
  void Start(int slot, const std::shared_ptr<const AudioClipData>& clip, bool loop, float offset, float pitch) override;
  void Stop(int slot) override;
  void SetPaused(int slot, bool paused) override;
  void SetGains(int slot, float left, float right) override;

  int deviceRate() const { return rate_; }
  size_t cachedChunks() const { return cache_.size(); }
  size_t cachedBytes() const { return cachedBytes_; }

 private:
  SdlMixerBackend() = default;
  struct Converted {
    std::shared_ptr<const AudioClipData> clip;  // keeps the source alive while cached
    unsigned char* buf = nullptr;               // SDL_malloc'd device-format samples
    unsigned len = 0;
    Mix_Chunk* chunk = nullptr;
  };
  Converted* Convert(const std::shared_ptr<const AudioClipData>& clip, float pitch);

  bool ownsSubsystem_ = false;
  int rate_ = 0;
  unsigned short format_ = 0;
  int channels_ = 0;
  int frameBytes_ = 4;
  std::map<std::pair<const AudioClipData*, int>, std::unique_ptr<Converted>> cache_;
  size_t cachedBytes_ = 0;
  std::vector<std::unique_ptr<Mix_Chunk>> views_;  // per slot: a start part way into a chunk
  std::vector<int> volume_;                        // per slot, last sent 0..128
  std::vector<int> pan_;                           // per slot, last sent left*256+right
};

}  // namespace dh
