// Plays named clips on its object and children without a state machine: props that swing,
// spin or switch lights on a timer, and one-off moves started from code.
//
// Scene data: {"type": "Animation", "clips": {"Swing": {...clip...}} or "Anim/Lamp" (the clips
//   of a controller resource), "clip": "Swing" (the default), "playAutomatically": true,
//   "wrapMode": "once" | "loop" | "pingPong" | "clampForever", "speed": 1}.
// "once" plays to the end and stops there, holding the last frame; "clampForever" holds the
// last frame but still counts as playing. A clip's own "loop": true makes it loop under
// "once". Events (AnimationClip.h) fire as in an Animator, except while playing backwards in
// "pingPong".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "anim/AnimationClip.h"
#include "anim/PoseBindings.h"
#include "core/Component.h"

namespace dh {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

class Animation : public Component {
  DH_COMPONENT(Animation, Component)
 public:
  std::string clip;  // the default clip's name
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Once;
  float speed = 1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Play();  // the default clip
  void Play(std::string_view name);
  void Stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(std::string_view name) const;
  // Seconds into the playing clip (unwrapped).
  float time() const { return time_; }
  bool HasClip(std::string_view name) const { return Find(name) >= 0; }

  void Evaluate(float dt);

 private:
  friend class AnimatorSystem;
  void Load();
  int Find(std::string_view name) const;
  void FireEvents(const AnimationClip& c, float from, float to, bool fromStart);

  Json clipsField_;
  std::vector<AnimationClip> clips_;
  PoseBindings pose_;
  bool loaded_ = false;
  bool bound_ = false;
  int playing_ = -1;
  float time_ = 0;
  bool fresh_ = false;
  std::vector<std::string> warned_;
  int systemSlot_ = -1;
};

}  // namespace dh
