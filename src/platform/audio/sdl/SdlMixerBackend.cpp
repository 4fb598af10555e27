/*
 * Plays clips on mixer channels whose numbers are the voice slots. Open takes the device and
 * records the format it really got; Convert turns a clip into that format at a given pitch and
 * caches the result until the destructor runs. Start plays the cached chunk, or a per-slot view
 * into it, muted until SetGains sets a level.
 */
#include "audio/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/AudioClip.h"
#include "core/Log.h"

namespace dh {

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
  std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    b->ownsSubsystem_ = true;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    if (b->ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Returning null destroys `b`, whose destructor would otherwise quit the subsystem a second
    // time.
    b->ownsSubsystem_ = false;
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The device may have settled on another rate or channel count than requested, and conversions
  // must match the real one.
  Mix_QuerySpec(&rate, &format, &channels);
  b->rate_ = rate;
  b->format_ = format;
  b->channels_ = channels;
  b->frameBytes_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels);
  Mix_AllocateChannels(kMaxVoices);
  Mix_Volume(-1, 0);
  b->views_.resize(kMaxVoices);
  // -1 matches no volume SetGains can compute, so the first one is sent on.
  b->volume_.assign(kMaxVoices, -1);
  b->pan_.assign(kMaxVoices, -1);
  return b;
}

SdlMixerBackend::~SdlMixerBackend() {
  // Channels read straight from the cached buffers, so they must stop before those are freed. The
  // chunks do not own their samples, hence the separate SDL_free.
  Mix_HaltChannel(-1);
  for (auto& [key, c] : cache_) {
    Mix_FreeChunk(c->chunk);
    SDL_free(c->buf);
  }
  cache_.clear();
  Mix_CloseAudio();
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlMixerBackend::Converted* SdlMixerBackend::Convert(const std::shared_ptr<const AudioClipData>& clip, float pitch) {
  // Pitch by resampling: the clip read as if recorded at rate × pitch. Buckets of 1% keep
  // the cache small when a caller varies pitch a little each time.
  const int bucket = static_cast<int>(std::lround(pitch * 100));
  // The raw address is a sound key because the cached entry holds the clip alive, so no other clip
  // can take that address.
  const auto key = std::make_pair(clip.get(), bucket);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();
  // Pitch 1.234 gives bucket 123, so a 44100 Hz clip is read as 54243 Hz and comes out shorter and
  // higher. The floor keeps a tiny or negative pitch from yielding an unusable rate.
  const int srcRate = std::max(1000, static_cast<int>(std::lround(clip->sampleRate * bucket / 100.0)));
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, srcRate, format_, static_cast<Uint8>(channels_), rate_) < 0) {
    Log::Error(std::string("sound '") + clip->name + "' cannot be converted for the device: " + SDL_GetError());
    return nullptr;
  }
  const int srcLen = static_cast<int>(clip->samples.size() * sizeof(int16_t));
  cvt.len = srcLen;
  // SDL converts in place, so the buffer must hold the largest intermediate size, not just the
  // source.
  cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(srcLen) * static_cast<size_t>(std::max(1, cvt.len_mult))));
  if (!cvt.buf) return nullptr;
  std::memcpy(cvt.buf, clip->samples.data(), static_cast<size_t>(srcLen));
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Error(std::string("sound '") + clip->name + "' cannot be converted for the device: " + SDL_GetError());
    SDL_free(cvt.buf);
    return nullptr;
  }
  auto c = std::make_unique<Converted>();
  c->clip = clip;
  c->buf = cvt.buf;
  c->len = static_cast<unsigned>(cvt.needed ? cvt.len_cvt : srcLen);
  c->chunk = Mix_QuickLoad_RAW(c->buf, c->len);
  if (!c->chunk) {
    SDL_free(c->buf);
    return nullptr;
  }
  cachedBytes_ += c->len;
  Converted* raw = c.get();
  cache_[key] = std::move(c);
  return raw;
}

void SdlMixerBackend::Start(int slot, const std::shared_ptr<const AudioClipData>& clip, bool loop, float offset, float pitch) {
  Mix_HaltChannel(slot);
  if (!clip) return;
  Converted* c = Convert(clip, pitch);
  if (!c) return;
  Mix_Volume(slot, 0);
  volume_[static_cast<size_t>(slot)] = 0;
  Mix_Chunk* play = c->chunk;
  if (!loop && offset > 0) {
    // A start part way in plays from a view into the same samples.
    const double frames = static_cast<double>(offset) * rate_ / std::max(0.05f, pitch);
    // The converted clip is already shortened by pitch, so the offset shrinks with it: 1 s at
    // pitch 2 on a 44100 Hz device is 22050 frames, or 88200 bytes at 4 bytes each. Truncating to
    // whole frames before multiplying keeps the start on a frame boundary.
    const unsigned skip = std::min(c->len, static_cast<unsigned>(frames) * static_cast<unsigned>(frameBytes_));
    if (skip >= c->len) return;
    auto& view = views_[static_cast<size_t>(slot)];
    if (!view) view = std::make_unique<Mix_Chunk>();
    // Zero marks the samples as not owned by this chunk; they belong to the cache entry.
    view->allocated = 0;
    view->abuf = c->buf + skip;
    view->alen = c->len - skip;
    view->volume = MIX_MAX_VOLUME;
    play = view.get();
  }
  if (Mix_PlayChannel(slot, play, loop ? -1 : 0) < 0) Log::Error(std::string("cannot play '") + clip->name + "': " + Mix_GetError());
}

void SdlMixerBackend::Stop(int slot) { Mix_HaltChannel(slot); }

void SdlMixerBackend::SetPaused(int slot, bool paused) {
  if (paused) Mix_Pause(slot);
  else Mix_Resume(slot);
}

void SdlMixerBackend::SetGains(int slot, float left, float right) {
  // The louder side sets the volume and the pan carries the balance: left 0.5, right 0.25 gives
  // volume 64 and pan 255 / 128.
  const float g = std::clamp(std::max(left, right), 0.0f, 1.0f);
  const int vol = static_cast<int>(std::lround(g * MIX_MAX_VOLUME));
  if (vol != volume_[static_cast<size_t>(slot)]) {
    Mix_Volume(slot, vol);
    volume_[static_cast<size_t>(slot)] = vol;
  }
  // Silence has no balance, and the divisions below would be by zero.
  if (g <= 0) return;
  const int l = std::clamp(static_cast<int>(std::lround(left / g * 255)), 0, 255);
  const int r = std::clamp(static_cast<int>(std::lround(right / g * 255)), 0, 255);
  const int pan = l * 256 + r;
  if (pan != pan_[static_cast<size_t>(slot)]) {
    Mix_SetPanning(slot, static_cast<Uint8>(l), static_cast<Uint8>(r));
    pan_[static_cast<size_t>(slot)] = pan;
  }
}

}  // namespace dh
