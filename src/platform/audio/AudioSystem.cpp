/*
 * Keeps a fixed table of voices and, once a frame, turns source, listener and distance into left
 * and right gains for a backend. Start claims a slot and hands back an id; calls that take an id
 * go through Find, which refuses one whose slot has since been freed. Render advances time, frees
 * what has ended and sends changed gains. The backend reports no progress back, so the time kept
 * here decides when a voice ends. backendPaused_ holds the pause state last sent, which keeps
 * calls between two Render passes in step with it.
 */
#include "audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "audio/NullAudioBackend.h"
#include "core/GameObject.h"
#include "core/World.h"

namespace dh {

namespace {
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : (std::isfinite(v) ? v : 0)); }
float ClampPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.05f, 3.0f) : 1.0f; }
}  // namespace

AudioSystem::AudioSystem(std::string catalogFile)
    : clips_(std::move(catalogFile)), backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  for (int s = 0; s < AudioBackend::kMaxVoices; ++s)
    if (voices_[static_cast<size_t>(s)].used) backend_->Stop(s);
}

AudioSystem& AudioSystem::Install(World& world) {
  if (AudioSystem* existing = world.Get<AudioSystem>()) return *existing;
  AudioSystem& sys = world.Install(std::make_unique<AudioSystem>(world.assetsDir() + "/audio/sfx.json"));
  std::vector<AudioListener*> found;
  world.FindObjectsOfType(found);
  for (AudioListener* l : found)
    if (l->isActiveAndEnabled()) sys.Add(*l);
  return sys;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  for (int s = 0; s < AudioBackend::kMaxVoices; ++s) {
    Voice& v = voices_[static_cast<size_t>(s)];
    if (!v.used) continue;
    backend_->Stop(s);
    backend->Start(s, v.clip, v.loop, v.time, v.pitch);
    if (v.paused || backendPaused_) backend->SetPaused(s, true);
    // Gains are 0 or more, so -1 differs from whatever Render computes next and forces a SetGains;
    // the new backend keeps the voice silent until that call.
    v.sentLeft = v.sentRight = -1;
  }
  backend_ = std::move(backend);
}

void AudioSystem::SetMasterVolume(float v) { masterVolume_ = Clamp01(v); }

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
  // An id holds slot + 1 in its low 8 bits and the generation above them: slot 2 at generation 5
  // is 5 * 256 + 3 = 1283, and 1283 & 0xFF gives back 3. Id 0 yields slot -1 and finds nothing.
  const int slot = static_cast<int>(id & 0xFF) - 1;
  if (slot < 0 || slot >= AudioBackend::kMaxVoices) return nullptr;
  Voice& v = voices_[static_cast<size_t>(slot)];
  return v.used && v.generation == (id >> 8) ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const { return const_cast<AudioSystem*>(this)->Find(id); }

// Returns the first unused slot, noting candidates for eviction along the way. The test is on loop
// and not on oneShot, so a main clip that does not loop can give way like a one-shot. A victim is
// freed first, which makes its old id stale.
int AudioSystem::FreeSlot() {
  int oldestShot = -1, oldest = -1;
  for (int s = 0; s < AudioBackend::kMaxVoices; ++s) {
    const Voice& v = voices_[static_cast<size_t>(s)];
    if (!v.used) return s;
    if (oldest < 0 || v.startOrder < voices_[static_cast<size_t>(oldest)].startOrder) oldest = s;
    if (!v.loop && (oldestShot < 0 || v.startOrder < voices_[static_cast<size_t>(oldestShot)].startOrder)) oldestShot = s;
  }
  // All busy: a sound that ends anyway gives way before a loop does.
  const int victim = oldestShot >= 0 ? oldestShot : oldest;
  Free(victim);
  return victim;
}

void AudioSystem::Free(int slot) {
  Voice& v = voices_[static_cast<size_t>(slot)];
  if (!v.used) return;
  backend_->Stop(slot);
  // Raising the generation is what makes ids of the ended voice fail in Find. An id has 24 bits
  // for it, so it wraps there, from 0xFFFFFF to 1.
  const uint32_t next = (v.generation + 1) & 0xFFFFFF;
  v = Voice();
  v.generation = next == 0 ? 1 : next;
}

VoiceId AudioSystem::Start(AudioSource* source, std::shared_ptr<const AudioClipData> clip, bool loop, bool oneShot,
                           float volumeScale, float offset, Vec3 position) {
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
  const int slot = FreeSlot();
  Voice& v = voices_[static_cast<size_t>(slot)];
  v.used = true;
  v.source = source;
  // A destroyed source and no source both read as null later; this flag tells Render which voices
  // to end and which to keep playing.
  v.hadSource = source != nullptr;
  v.clip = std::move(clip);
  v.loop = loop;
  v.oneShot = oneShot;
  v.paused = false;
  v.fresh = true;
  v.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
  // An offset at or past the end is clamped to the length: a one-shot then ends at the next
  // Render, while a loop wraps to 0.
  v.time = std::clamp(std::isfinite(offset) ? offset : 0.0f, 0.0f, v.clip->length());
  v.pitch = source ? ClampPitch(source->pitch) : 1.0f;
  v.position = position;
  v.startOrder = ++startCounter_;
  backend_->Start(slot, v.clip, v.loop, v.time, v.pitch);
  if (backendPaused_) backend_->SetPaused(slot, true);
  return IdOf(slot);
}

void AudioSystem::Stop(VoiceId id) {
  if (Find(id)) Free(static_cast<int>(id & 0xFF) - 1);
}

void AudioSystem::StopAllOf(const AudioSource& source) {
  for (int s = 0; s < AudioBackend::kMaxVoices; ++s) {
    const Voice& v = voices_[static_cast<size_t>(s)];
    if (v.used && v.hadSource && v.source.get() == &source) Free(s);
  }
}

void AudioSystem::SetVoicePaused(VoiceId id, bool paused) {
  Voice* v = Find(id);
  if (!v || v->paused == paused) return;
  v->paused = paused;
  // During a hold the backend is already paused, so just the flag is kept; Render passes it on
  // when the hold ends.
  if (!backendPaused_) backend_->SetPaused(static_cast<int>(id & 0xFF) - 1, paused);
}

bool AudioSystem::IsPlaying(VoiceId id) const {
  const Voice* v = Find(id);
  return v && !v->paused;
}

bool AudioSystem::AnyPlaying(const AudioSource& source) const {
  for (const Voice& v : voices_)
    if (v.used && !v.paused && v.hadSource && v.source.get() == &source) return true;
  return false;
}

float AudioSystem::TimeOf(VoiceId id) const {
  const Voice* v = Find(id);
  return v ? v->time : 0.0f;
}

void AudioSystem::SetTime(VoiceId id, float seconds) {
  Voice* v = Find(id);
  if (!v || !std::isfinite(seconds)) return;
  const int slot = static_cast<int>(id & 0xFF) - 1;
  v->time = std::clamp(seconds, 0.0f, v->clip->length());
  backend_->Start(slot, v->clip, v->loop, v->time, v->pitch);  // backends seek by restarting
  if (v->paused || backendPaused_) backend_->SetPaused(slot, true);
  v->sentLeft = v->sentRight = -1;
}

void AudioSystem::PlayClipAtPoint(std::shared_ptr<const AudioClipData> clip, Vec3 position, float volume) {
  Start(nullptr, std::move(clip), false, true, volume, 0, position);
}

int AudioSystem::voiceCount() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.used ? 1 : 0;
  return n;
}

void AudioSystem::Add(AudioListener& l) {
  if (l.listSlot_ >= 0) return;
  l.listSlot_ = static_cast<int>(listeners_.size());
  listeners_.push_back(&l);
}

void AudioSystem::Remove(AudioListener& l) {
  const int slot = l.listSlot_;
  if (slot < 0 || static_cast<size_t>(slot) >= listeners_.size() || listeners_[static_cast<size_t>(slot)] != &l) return;
  listeners_.erase(listeners_.begin() + slot);  // keeps the first-enabled-wins order
  for (size_t i = static_cast<size_t>(slot); i < listeners_.size(); ++i) listeners_[i]->listSlot_ = static_cast<int>(i);
  l.listSlot_ = -1;
}

void AudioSystem::OnSceneLoaded(World&) { clips_.MakeAll(); }

void AudioSystem::Render(World& world) {
  const bool hold = paused_ || !world.app().focused();
  // The backend hears of a hold when it begins or ends, not each frame. On release a voice that
  // was paused on its own stays paused, through the || below.
  if (hold != backendPaused_) {
    backendPaused_ = hold;
    for (int s = 0; s < AudioBackend::kMaxVoices; ++s) {
      const Voice& v = voices_[static_cast<size_t>(s)];
      if (v.used) backend_->SetPaused(s, hold || v.paused);
    }
  }
  const float dt = hold ? 0.0f : world.time().unscaledDeltaTime();

  Vec3 ear;
  Vec3 earRight = Vec3::right();
  const Transform* earT = nullptr;
  if (!listeners_.empty()) earT = &listeners_.front()->transform();
  else if (GameObject* cam = world.FindWithTag("MainCamera")) earT = &cam->transform();
  if (earT) {
    ear = earT->position();
    earRight = earT->right();
  }
  const float master = muted_ ? 0.0f : masterVolume_;

  for (int s = 0; s < AudioBackend::kMaxVoices; ++s) {
    Voice& v = voices_[static_cast<size_t>(s)];
    if (!v.used) continue;
    AudioSource* src = v.source.get();
    if (v.hadSource && !src) {  // destroyed under us without a disable: nothing more to play
      Free(s);
      continue;
    }
    // Time moves at the playback rate: 0.1 s at pitch 1.5 adds 0.15 s, so a 2 s loop at 1.9
    // reaches 2.05 and wraps to 0.05. A fresh voice skips one step, because this dt covers time
    // before it started.
    if (!v.fresh && !v.paused) v.time += dt * v.pitch;
    v.fresh = false;
    const float length = v.clip->length();
    if (v.time >= length) {
      if (v.loop && length > 0) {
        v.time = std::fmod(v.time, length);
      } else {
        Free(s);
        continue;
      }
    }

    // A voice without a source keeps the defaults below: fully 3D at its start position, with
    // logarithmic rolloff.
    float gain = v.volumeScale * master;
    float blend = 1;
    float minD = 1, maxD = 500;
    bool linear = false;
    Vec3 pos = v.position;
    if (src) {
      gain *= src->mute ? 0.0f : Clamp01(src->volume);
      blend = Clamp01(src->spatialBlend);
      minD = src->minDistance;
      maxD = src->maxDistance;
      linear = src->rolloffMode == AudioRolloffMode::Linear;
      if (blend > 0) pos = src->transform().position();
    }
    float balance = 0;
    if (blend > 0) {
      minD = std::isfinite(minD) ? std::max(0.01f, minD) : 1.0f;
      maxD = std::isfinite(maxD) ? std::max(minD, maxD) : minD;
      const Vec3 toSound = pos - ear;
      const float d = toSound.magnitude();
      float att = 1;
      if (d > minD) {
        // With minD 1 and maxD 5, a sound at distance 2 gets 1 - 1/4 = 0.75 linear and 1/2
        // logarithmic. Past maxD linear is 0, while logarithmic stays at minD / maxD.
        if (linear) att = maxD > minD ? Clamp01(1 - (d - minD) / (maxD - minD)) : 0.0f;
        else att = minD / std::min(d, maxD);
      }
      gain *= (1 - blend) + blend * att;
      // At almost no distance there is no usable direction, so the balance stays centred and the
      // division by d is skipped.
      if (d > 1e-4f) balance = blend * Vec3::Dot(toSound / d, earRight);
    }
    // Balance lowers the far side and leaves the near one at full gain: 0.5 to the right gives the
    // left channel half the gain and the right all of it.
    const float left = gain * std::min(1.0f, 1 - balance);
    const float right = gain * std::min(1.0f, 1 + balance);
    if (std::fabs(left - v.sentLeft) > 1e-4f || std::fabs(right - v.sentRight) > 1e-4f) {
      backend_->SetGains(s, left, right);
      v.sentLeft = left;
      v.sentRight = right;
    }
  }
  backend_->EndFrame();
}

}  // namespace dh
