// Plays a state machine of clips on its object and children (AnimatorControllerData.h gives
// the data format). Game code drives it through parameters:
//
//   Animator* a = go->GetComponentInChildren<Animator>();
//   a->SetBool("walk", true);          // transitions with conditions on "walk" follow
//   a->SetTrigger("kick");             // stays set until a transition uses it
//   a->Play("idle");                   // jump straight to a state
//   a->IsInState("walk"); a->normalizedTime();
//
// Scene data: {"type": "Animator", "controller": "Anim/Granny", "speed": 1,
//              "keepAnimatorStateOnDisable": false, "updateMode": "normal"|"unscaledTime"}.
// "controller" is a resource path (a resource holding an AnimatorController component) or the
// controller object itself. Parameters can be set from Awake on (the controller loads on
// first use). When the object is disabled and enabled again, state and parameters go back to
// their defaults unless keepAnimatorStateOnDisable is set.
//
// The AnimatorSystem (AnimatorSystem.h) advances every enabled animator once per frame after
// Update and the navmesh agents, by the frame time times `speed`; Evaluate(dt) does one step
// by hand. Events of a clip call operations of this object's components as playback passes
// them. Unknown parameter or state names log one error line each and are ignored.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "anim/AnimatorControllerData.h"
#include "anim/PoseBindings.h"
#include "core/Component.h"

namespace dh {

class Animator : public Component {
  DH_COMPONENT(Animator, Component)
 public:
  float speed = 1;
  bool keepAnimatorStateOnDisable = false;
  bool unscaledTime = false;

  ~Animator() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Replaces the controller (resource path, or controller data) and starts its default state.
  void SetController(std::string_view resourcePath);
  void SetControllerData(const Json& controller);
  bool hasController() const { return data_ != nullptr; }
  const AnimatorControllerData* controller() const { return data_.get(); }

  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Switches to the state at once (no fade). Without a time: from the start, unless the state
  // is already playing, which then just goes on. With a time: at that normalized time.
  void Play(std::string_view state);
  void Play(std::string_view state, float normalizedTime);
  // Fades into the state over `duration` seconds.
  void CrossFade(std::string_view state, float duration);

  // The state playing (the source while a transition fades).
  std::string_view currentStateName() const;
  bool IsInState(std::string_view state) const;
  // Time in the current state in units of its length: 0.5 halfway through the first pass,
  // 1.25 a quarter into the second loop.
  float normalizedTime() const;
  bool isInTransition() const { return next_.state >= 0; }
  std::string_view nextStateName() const;

  // Advances by `dt` seconds (before `speed`): transitions, events, then the pose.
  void Evaluate(float dt);
  // Re-finds the animated children and takes their current values as rest pose.
  void Rebind();

 private:
  friend class AnimatorSystem;
  struct Playing {
    int state = -1;
    float time = 0;       // seconds in the state (after speed)
    float prevTime = 0;   // before this frame's advance
    bool entered = true;     // no advance yet: events at 0 are still due
    bool fromEntry = false;  // this frame's advance started at the entry point (inclusive)
  };
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  bool EnsureController() const;
  void LoadFromField();
  void Adopt(std::shared_ptr<const AnimatorControllerData> data);
  void ResetToDefaults();
  int Param(std::string_view name, ParamType want, const char* what) const;
  int StateIndex(std::string_view name) const;
  void Enter(Playing& p, int state, float normalizedTime);
  void Advance(Playing& p, float step) const;
  float StateLength(const Playing& p) const;
  float NormalizedOf(const Playing& p) const { return p.time / StateLength(p); }
  float NormalizedBefore(const Playing& p) const { return p.prevTime / StateLength(p); }
  bool ConditionsHold(const TransitionDef& t) const;
  bool ExitTimeReached(const TransitionDef& t) const;
  bool TryTransitions();
  void StartTransition(const TransitionDef& t);
  void FireEvents(const Playing& p);
  void WarnOnce(std::string line) const;

  // Scene data: the controller as given ("controller" field).
  Json controllerField_;
  // Immutable once parsed: animators on the same controller resource share one copy.
  std::shared_ptr<const AnimatorControllerData> data_;
  mutable bool loadTried_ = false;
  std::vector<ParamValue> params_;
  Playing current_;
  Playing next_;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  unsigned stateSerial_ = 0;  // bumped by every state change, so events can tell
  PoseBindings pose_;
  bool bound_ = false;
  std::vector<char> eventWarned_;  // per clip event, flattened
  std::vector<int> eventBase_;     // per clip: first index into eventWarned_
  mutable std::vector<std::string> warned_;
  int systemSlot_ = -1;
};

}  // namespace dh
