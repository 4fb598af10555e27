// A sound emitter on an object: one main clip (Play / Stop / Pause, looping or not) and any
// number of one-shots over it (PlayOneShot), all at the object's position.
//
// Scene data: {"type": "AudioSource", "clip": "doorOpen", "volume": 1, "pitch": 1,
//   "loop": false, "playOnAwake": true, "mute": false, "spatialBlend": 0 (2D) .. 1 (3D),
//   "minDistance": 1, "maxDistance": 500, "rolloffMode": "logarithmic" | "linear"}.
// With playOnAwake the clip starts each time the source becomes enabled (a sound prefab plays
// as it is instantiated). Disabling or destroying the source silences it. Changes of volume,
// mute and position are heard from the next frame on; pitch and loop are taken when a clip
// starts.
#pragma once

#include <string_view>

#include "audio/AudioClip.h"
#include "audio/AudioSystem.h"
#include "core/Component.h"

namespace dh {

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Component {
  DH_COMPONENT(AudioSource, Component)
 public:
  AudioClip clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback rate, 0.05..3
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  float spatialBlend = 0;  // 0: 2D, 1: fully 3D
  float minDistance = 1;
  float maxDistance = 500;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Starts the main clip from the beginning (restarting it if it plays).
  void Play();
  void Stop();  // the main clip and every one-shot
  void Pause();
  void UnPause();
  // Plays `c` once over whatever plays, at volume × volumeScale; Stop ends it too.
  void PlayOneShot(const AudioClip& c, float volumeScale = 1);
  void PlayOneShotNamed(std::string_view clipName);  // the data-callable form

  // The main clip or a one-shot is playing (or paused mid-way).
  bool isPlaying() const;
  // Seconds into the main clip; setting it seeks.
  float time() const;
  void SetTime(float seconds);

  // Volume and pitch kept in range (the setters of scene data and code go through these).
  void SetVolume(float v);
  void SetPitch(float p);

 private:
  friend class AudioSystem;
  VoiceId main_ = 0;
  bool pausedMain_ = false;
};

}  // namespace dh
