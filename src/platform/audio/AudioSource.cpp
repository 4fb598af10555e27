/*
 * Drives voices in the world's AudioSystem on behalf of one component. Play keeps the main voice's
 * handle in main_, which pausing, seeking and time act on; one-shots are started without keeping a
 * handle, and Stop ends them together with the main voice. The handle is not cleared when a clip
 * runs out: the system recognises it as stale and ignores it. Without an audio system nothing
 * sounds and time reads 0.
 */
#include "audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "core/Reflect.h"
#include "core/World.h"

namespace dh {

namespace {
// Scene data out of range is refused with an error and the field keeps its value, whereas
// SetVolume and SetPitch clamp.
bool ReadRange(const Json& j, float& out, float lo, float hi, LoadContext& ctx) {
  if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<float>() < lo || j.get<float>() > hi) {
    ctx.Error("expected a number from " + std::to_string(lo).substr(0, 4) + " to " + std::to_string(hi).substr(0, 5));
    return false;
  }
  out = j.get<float>();
  return true;
}
}  // namespace

DH_REFLECT(AudioSource) {
  t.Field("clip", &AudioSource::clip)
      .FieldFn("volume", [](Component& c, const Json& j, LoadContext& ctx) { return ReadRange(j, static_cast<AudioSource&>(c).volume, 0, 1, ctx); })
      .FieldFn("pitch", [](Component& c, const Json& j, LoadContext& ctx) { return ReadRange(j, static_cast<AudioSource&>(c).pitch, 0.05f, 3, ctx); })
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .FieldFn("spatialBlend", [](Component& c, const Json& j, LoadContext& ctx) { return ReadRange(j, static_cast<AudioSource&>(c).spatialBlend, 0, 1, ctx); })
      .FieldFn("minDistance", [](Component& c, const Json& j, LoadContext& ctx) { return ReadRange(j, static_cast<AudioSource&>(c).minDistance, 0.01f, 100000, ctx); })
      .FieldFn("maxDistance", [](Component& c, const Json& j, LoadContext& ctx) { return ReadRange(j, static_cast<AudioSource&>(c).maxDistance, 0.01f, 100000, ctx); })
      .FieldFn("rolloffMode",
               [](Component& c, const Json& j, LoadContext& ctx) {
                 auto& s = static_cast<AudioSource&>(c);
                 if (j == "logarithmic") s.rolloffMode = AudioRolloffMode::Logarithmic;
                 else if (j == "linear") s.rolloffMode = AudioRolloffMode::Linear;
                 else {
                   ctx.Error("expected \"logarithmic\" or \"linear\"");
                   return false;
                 }
                 return true;
               })
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause)
      .Op("PlayOneShot", &AudioSource::PlayOneShotNamed);
}

// The clip is made (synthesised, for our sounds) while the scene loads, not in the frame
// that first plays it.
void AudioSource::Awake() {
  if (!clip.empty()) clip.Resolve(world());
}

void AudioSource::OnEnable() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  AudioSystem* sys = world().Get<AudioSystem>();
  if (!sys) return;
  // A restart replaces the main voice alone; one-shots of this source keep sounding.
  if (main_) sys->Stop(main_);
  main_ = 0;
  pausedMain_ = false;
  // Tested after the stop, so Play on a disabled source still ends the old voice but starts none.
  if (!isActiveAndEnabled()) return;
  // A clip that does not resolve gives handle 0, which leaves Pause, UnPause and SetTime nothing
  // to act on.
  main_ = sys->Start(this, clip.Resolve(world()), loop, false, 1, 0, {});
}

void AudioSource::Stop() {
  main_ = 0;
  pausedMain_ = false;
  // One-shots have no stored handle, so the system finds them by their source.
  if (AudioSystem* sys = world().Get<AudioSystem>()) sys->StopAllOf(*this);
}

void AudioSource::Pause() {
  AudioSystem* sys = world().Get<AudioSystem>();
  if (!sys || !main_) return;
  sys->SetVoicePaused(main_, true);
  pausedMain_ = true;
}

void AudioSource::UnPause() {
  AudioSystem* sys = world().Get<AudioSystem>();
  if (!sys || !main_) return;
  sys->SetVoicePaused(main_, false);
  pausedMain_ = false;
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  AudioSystem* sys = world().Get<AudioSystem>();
  if (!sys || !isActiveAndEnabled()) return;
  // Only the scale is passed: Render multiplies in the source's current volume each frame, so
  // later volume changes reach a running one-shot too.
  sys->Start(this, c.Resolve(world()), false, true, volumeScale, 0, {});
}

void AudioSource::PlayOneShotNamed(std::string_view clipName) { PlayOneShot(AudioClip(std::string(clipName))); }

bool AudioSource::isPlaying() const {
  const AudioSystem* sys = world().Get<AudioSystem>();
  return sys && sys->AnyPlaying(*this);
}

float AudioSource::time() const {
  const AudioSystem* sys = world().Get<AudioSystem>();
  return sys && main_ ? sys->TimeOf(main_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (AudioSystem* sys = world().Get<AudioSystem>(); sys && main_) sys->SetTime(main_, seconds);
}

// NaN and infinity keep the old volume; 1.5 becomes 1 and -0.2 becomes 0.
void AudioSource::SetVolume(float v) { volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : volume; }

// The lower bound is above zero (0 becomes 0.05), so a running clip still advances and can reach
// its end.
void AudioSource::SetPitch(float p) { pitch = std::isfinite(p) ? std::clamp(p, 0.05f, 3.0f) : pitch; }

}  // namespace dh
