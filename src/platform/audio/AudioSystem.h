// The world's sound: the clip library, the voices that play, the listener, the master volume
// and the backend that makes them heard (NullAudioBackend headless, SDL2_mixer in the window
// build: InstallSdlAudio in audio/sdl/SdlAudio.h).
//
// Timeline: a voice's time runs on real (unscaled) time, so a paused game clock does not
// stop sounds, but SetPaused (or the app losing focus) does. A voice started during a frame
// starts at 0 and begins advancing on the next frame. Once per frame, in the render phase,
// every voice gets its gains from its source (volume, mute, 3D position against the listener)
// and the master volume; voices that reach their end are freed.
//
// 3D: gain by distance from the listener (the enabled AudioListener, else the object tagged
// "MainCamera"): logarithmic rolloff minDistance / distance, or linear to 0 at maxDistance,
// blended with the flat 2D gain by the source's spatialBlend; left/right balance from the
// listener's right vector.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioBackend.h"
#include "audio/ClipLibrary.h"
#include "core/EngineSystem.h"
#include "core/Ref.h"
#include "math/Vec.h"

namespace dh {

class AudioSource;
class AudioListener;

// A voice handle: slot and generation; 0 is no voice.
using VoiceId = uint32_t;

class AudioSystem : public EngineSystem {
 public:
  // `catalogFile`: the sound catalogue (assets/audio/sfx.json).
  explicit AudioSystem(std::string catalogFile);
  ~AudioSystem() override;

  // Installs the audio system with the null backend unless present (picks up listeners
  // enabled before it existed).
  static AudioSystem& Install(World& world);

  ClipLibrary& clips() { return clips_; }
  AudioBackend& backend() { return *backend_; }
  // Moves every voice to `backend` (at its current time).
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  // The game's sound setting: 0..1 over everything, and a mute that keeps the volume.
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float v);
  bool muted() const { return muted_; }
  void SetMuted(bool m) { muted_ = m; }
  // Holds every voice where it is (the window build pauses while the app is in the
  // background; losing focus does the same on its own).
  bool paused() const { return paused_; }
  void SetPaused(bool p) { paused_ = p; }

  // ---- voices (AudioSource uses these) ----
  // Null `source`: a free-standing voice at `position`. Returns 0 when the clip is null.
  VoiceId Start(AudioSource* source, std::shared_ptr<const AudioClipData> clip, bool loop, bool oneShot, float volumeScale,
                float offset, Vec3 position);
  void Stop(VoiceId v);
  void StopAllOf(const AudioSource& source);
  void SetVoicePaused(VoiceId v, bool paused);
  bool IsPlaying(VoiceId v) const;  // paused voices count as playing
  bool AnyPlaying(const AudioSource& source) const;
  float TimeOf(VoiceId v) const;
  void SetTime(VoiceId v, float seconds);
  // Plays a clip where no source is (fire and forget).
  void PlayClipAtPoint(std::shared_ptr<const AudioClipData> clip, Vec3 position, float volume = 1);

  int voiceCount() const;

  // Listeners join while enabled.
  void Add(AudioListener& l);
  void Remove(AudioListener& l);

  // Every sound of the catalogue is made when a scene has loaded: a sound a frame of play
  // instantiates (a kick, a laugh, a crate breaking) is then only looked up.
  void OnSceneLoaded(World& world) override;
  void Render(World& world) override;

 private:
  struct Voice {
    uint32_t generation = 1;
    bool used = false;
    Ref<AudioSource> source;
    bool hadSource = false;
    std::shared_ptr<const AudioClipData> clip;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
    bool fresh = true;
    float volumeScale = 1;
    float time = 0;
    float pitch = 1;
    Vec3 position;
    uint64_t startOrder = 0;
    float sentLeft = -1, sentRight = -1;
  };
  Voice* Find(VoiceId v);
  const Voice* Find(VoiceId v) const;
  int FreeSlot();
  void Free(int slot);
  VoiceId IdOf(int slot) const { return (voices_[static_cast<size_t>(slot)].generation << 8) | static_cast<uint32_t>(slot + 1); }

  ClipLibrary clips_;
  std::unique_ptr<AudioBackend> backend_;
  std::array<Voice, AudioBackend::kMaxVoices> voices_;
  uint64_t startCounter_ = 0;
  std::vector<AudioListener*> listeners_;
  float masterVolume_ = 1;
  bool muted_ = false;
  bool paused_ = false;
  bool backendPaused_ = false;
};

}  // namespace dh
