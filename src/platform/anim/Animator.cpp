/*
 * Drives an object's pose from a state machine whose states play clips. The controller is parsed
 * on first need and may be shared, while parameters, playing states and fade belong to the
 * animator. Evaluate runs a frame in a fixed order: move time on, fire the events passed, finish a
 * fade, look for a transition, write the blended pose. current_ is the state playing and next_ the
 * one being faded in, -1 for none. Event handlers can call back in, so each change of state raises
 * stateSerial_, and a step that finds it changed drops its stale work.
 */
#include "anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "anim/AnimatorController.h"
#include "anim/AnimatorSystem.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"

namespace dh {

DH_REFLECT(Animator) {
  t.FieldFn("controller",
            [](Component& c, const Json& j, LoadContext& ctx) {
              auto& a = static_cast<Animator&>(c);
              if (j.is_null()) {
                a.controllerField_ = Json();
                return true;
              }
              if (j.is_string()) {
                if (!ctx.world().resources().Exists(j.get<std::string>())) {
                  ctx.Error("no controller resource '" + j.get<std::string>() + "'");
                  return false;
                }
                a.controllerField_ = j;
                return true;
              }
              if (j.is_object()) {
                // Parsed into a throwaway copy so that errors show up while the scene loads. The
                // JSON is kept even after errors, as LoadFromField parses it again and can use the
                // parts that are good.
                AnimatorControllerData check;
                const bool ok = AnimatorControllerData::Parse(j, check, [&ctx](std::string_view e) { ctx.Error(e); });
                a.controllerField_ = j;
                return ok;
              }
              ctx.Error("expected a controller resource path or a controller object");
              return false;
            })
      .Field("speed", &Animator::speed)
      .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)
      .FieldFn("updateMode",
               [](Component& c, const Json& j, LoadContext& ctx) {
                 auto& a = static_cast<Animator&>(c);
                 if (j == "normal") a.unscaledTime = false;
                 else if (j == "unscaledTime") a.unscaledTime = true;
                 else {
                   ctx.Error("expected \"normal\" or \"unscaledTime\"");
                   return false;
                 }
                 return true;
               })
      .Op("Play", static_cast<void (Animator::*)(std::string_view)>(&Animator::Play))
      .Op("SetTrigger", &Animator::SetTrigger)
      .Op("ResetTrigger", &Animator::ResetTrigger);
}

Animator::~Animator() = default;

void Animator::Awake() { EnsureController(); }

void Animator::OnEnable() {
  if (AnimatorSystem* s = world().Get<AnimatorSystem>()) s->Add(*this);
}

void Animator::OnDisable() {
  if (AnimatorSystem* s = world().Get<AnimatorSystem>()) s->Remove(*this);
  // Coming back from a disable starts over, as a freshly shown object should.
  if (!keepAnimatorStateOnDisable && data_) ResetToDefaults();
}

// Compares the full text, so a bad name used each frame logs once, while another bad name still
// gets its own line.
void Animator::WarnOnce(std::string line) const {
  for (const std::string& w : warned_)
    if (w == line) return;
  Log::Error(line);
  warned_.push_back(std::move(line));
}

// Loads on first use, so calls before Awake work too. loadTried_ keeps a controller that failed
// from being loaded and reported again on each call. The const_cast lets const getters trigger the
// load.
bool Animator::EnsureController() const {
  if (data_) return true;
  if (!loadTried_) {
    loadTried_ = true;
    const_cast<Animator*>(this)->LoadFromField();
  }
  return data_ != nullptr;
}

void Animator::LoadFromField() {
  const std::string who = "Animator on '" + gameObject().name() + "'";
  const Json* body = nullptr;
  std::string source;
  if (controllerField_.is_string()) {
    source = controllerField_.get<std::string>();
    const Json* res = world().resources().Load(source);
    body = res ? AnimatorController::FindIn(*res) : nullptr;
    if (res && !body) Log::Error(who + ": resource '" + source + "' holds no AnimatorController");
  } else if (controllerField_.is_object()) {
    source = "its scene data";
    body = &controllerField_;
  }
  if (!body) return;
  // A crowd of enemies on one controller reads one parsed copy (kept warm in the cache by all
  // of them). Only a clean parse is shared, so each animator still reports its own problems.
  AnimatorSystem* system = controllerField_.is_string() ? world().Get<AnimatorSystem>() : nullptr;
  if (system) {
    if (std::shared_ptr<const AnimatorControllerData> shared = system->SharedController(*body)) {
      Adopt(std::move(shared));
      return;
    }
  }
  auto data = std::make_shared<AnimatorControllerData>();
  const bool clean = AnimatorControllerData::Parse(*body, *data, [&](std::string_view e) {
    Log::Error(who + ": controller " + source + ": " + std::string(e));
  });
  // Adopt enters the default state at once and so needs a state; lesser parse errors don't stop
  // the controller from being used.
  if (data->states.empty()) return;
  if (system && clean) system->ShareController(*body, data);
  Adopt(std::move(data));
}

// data_ is dropped first, so a failed load leaves the animator without a controller rather than
// with the old one.
void Animator::SetController(std::string_view resourcePath) {
  controllerField_ = std::string(resourcePath);
  data_.reset();
  loadTried_ = true;
  LoadFromField();
}

void Animator::SetControllerData(const Json& controller) {
  controllerField_ = controller;
  data_.reset();
  loadTried_ = true;
  LoadFromField();
}

// params_ needs its new size before ResetToDefaults, which indexes it and the parameter list
// together. Clearing bound_ makes the next Evaluate bind the new clips.
void Animator::Adopt(std::shared_ptr<const AnimatorControllerData> data) {
  if (bound_) pose_.RestoreRest();
  data_ = std::move(data);
  params_.assign(data_->parameters.size(), ParamValue());
  bound_ = false;
  ResetToDefaults();
}

// Clips go to pose_ in data_ order, so a state's clip index is also the index Accumulate gets.
// eventBase_ holds where each clip's flags begin in eventWarned_: clips with 2, 0 and 3 events get
// bases 0, 2 and 2, with 5 flags in all.
void Animator::Rebind() {
  if (!data_) return;
  std::vector<const AnimationClip*> clips;
  eventBase_.clear();
  size_t events = 0;
  for (const AnimationClip& c : data_->clips) {
    clips.push_back(&c);
    eventBase_.push_back(static_cast<int>(events));
    events += c.events.size();
  }
  eventWarned_.assign(events, 0);
  const std::string who = "Animator on '" + gameObject().name() + "': ";
  pose_.Bind(gameObject(), clips, [&](std::string_view e) { Log::Error(who + std::string(e)); });
  bound_ = true;
}

void Animator::ResetToDefaults() {
  for (size_t i = 0; i < params_.size(); ++i) {
    const ParamDef& d = data_->parameters[i];
    params_[i].b = d.defaultBool;
    params_[i].f = d.defaultFloat;
    params_[i].i = d.defaultInt;
  }
  Enter(current_, data_->defaultState, 0);
  next_.state = -1;
  fadeElapsed_ = fadeDuration_ = 0;
  ++stateSerial_;
}

// ---- parameters ----

namespace {
const char* TypeName(ParamType t) {
  switch (t) {
    case ParamType::Bool: return "bool";
    case ParamType::Float: return "float";
    case ParamType::Int: return "int";
    case ParamType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

// Common gate of the setters and getters: gives an index valid in both data_->parameters and
// params_, or -1 after a warning. Types must match exactly, so SetFloat on an int parameter
// changes nothing. On -1 setters do nothing and getters answer false or 0.
int Animator::Param(std::string_view name, ParamType want, const char* what) const {
  if (!EnsureController()) {
    WarnOnce("Animator on '" + gameObject().name() + "' has no controller (" + what + " '" + std::string(name) + "')");
    return -1;
  }
  const int i = data_->FindParameter(name);
  if (i < 0) {
    WarnOnce("Animator on '" + gameObject().name() + "': no parameter '" + std::string(name) + "'");
    return -1;
  }
  const ParamType has = data_->parameters[static_cast<size_t>(i)].type;
  if (has != want) {
    WarnOnce("Animator on '" + gameObject().name() + "': parameter '" + std::string(name) + "' is a " + TypeName(has) +
             ", not a " + TypeName(want));
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, ParamType::Bool, "SetBool"); i >= 0) params_[static_cast<size_t>(i)].b = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  // An infinite value could reach a state's time through speedParameter, and fmod has no result
  // for it.
  if (!std::isfinite(value)) return;
  if (int i = Param(name, ParamType::Float, "SetFloat"); i >= 0) params_[static_cast<size_t>(i)].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, ParamType::Int, "SetInteger"); i >= 0) params_[static_cast<size_t>(i)].i = value;
}
// A trigger stays set until a transition that tests it starts, ResetTrigger is called or the
// animator resets to defaults.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, ParamType::Trigger, "SetTrigger"); i >= 0) params_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, ParamType::Trigger, "ResetTrigger"); i >= 0) params_[static_cast<size_t>(i)].b = false;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name, ParamType::Bool, "GetBool");
  return i >= 0 && params_[static_cast<size_t>(i)].b;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, ParamType::Float, "GetFloat");
  return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, ParamType::Int, "GetInteger");
  return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
}
bool Animator::HasParameter(std::string_view name) const { return EnsureController() && data_->FindParameter(name) >= 0; }

// ---- states ----

int Animator::StateIndex(std::string_view name) const {
  if (!EnsureController()) {
    WarnOnce("Animator on '" + gameObject().name() + "' has no controller (state '" + std::string(name) + "')");
    return -1;
  }
  const int s = data_->FindState(name);
  if (s < 0) WarnOnce("Animator on '" + gameObject().name() + "': no state '" + std::string(name) + "'");
  return s;
}

// Turns a fraction of the state into seconds: 0.5 of a 2 s state starts at 1 s, a negative value
// at 0. `entered` tells the next Advance that this point hasn't been played yet, so events right
// on it still fire. Callers raise stateSerial_ themselves.
void Animator::Enter(Playing& p, int state, float normalizedTime) {
  p.state = state;
  p.time = p.prevTime = std::max(0.0f, normalizedTime) * data_->states[static_cast<size_t>(state)].length;
  p.entered = true;
  p.fromEntry = false;
}

void Animator::Play(std::string_view state) {
  const int s = StateIndex(state);
  if (s < 0) return;
  // Already there with no fade running: left alone, so calling this each frame doesn't restart the
  // state. The overload with a time does restart it.
  if (current_.state == s && next_.state < 0) return;
  Enter(current_, s, 0);
  next_.state = -1;
  ++stateSerial_;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const int s = StateIndex(state);
  if (s < 0 || !std::isfinite(normalizedTime)) return;
  Enter(current_, s, normalizedTime);
  next_.state = -1;
  ++stateSerial_;
}

void Animator::CrossFade(std::string_view state, float duration) {
  const int s = StateIndex(state);
  if (s < 0) return;
  // The negated test catches NaN as well as 0 and below; these become a hard cut that restarts the
  // state even if it is playing.
  if (!(duration > 0)) {
    Play(state, 0);
    return;
  }
  if (next_.state >= 0) current_ = next_;  // a fade in progress is cut short
  Enter(next_, s, 0);
  fadeElapsed_ = 0;
  fadeDuration_ = duration;
  ++stateSerial_;
}

std::string_view Animator::currentStateName() const {
  if (!EnsureController() || current_.state < 0) return {};
  return data_->states[static_cast<size_t>(current_.state)].name;
}

std::string_view Animator::nextStateName() const {
  if (!data_ || next_.state < 0) return {};
  return data_->states[static_cast<size_t>(next_.state)].name;
}

// During a fade this still answers for the state being left, until Evaluate makes the incoming one
// current.
bool Animator::IsInState(std::string_view state) const { return currentStateName() == state; }

float Animator::StateLength(const Playing& p) const { return data_->states[static_cast<size_t>(p.state)].length; }

float Animator::normalizedTime() const {
  if (!EnsureController() || current_.state < 0) return 0;
  return NormalizedOf(current_);
}

// ---- evaluation ----

void Animator::Advance(Playing& p, float step) const {
  // Time isn't wrapped here: it keeps counting, so FireEvents can tell passes apart. Speed 2 with
  // a speed parameter of 0.5 turns a step of 0.1 s into 0.1 s; a negative rate runs backwards and
  // stops at 0.
  const StateDef& s = data_->states[static_cast<size_t>(p.state)];
  float rate = s.speed;
  if (s.speedParameter >= 0) rate *= params_[static_cast<size_t>(s.speedParameter)].f;
  // fromEntry is true for just the first step after Enter, so it must be taken before `entered` is
  // cleared.
  p.fromEntry = p.entered;
  p.entered = false;
  p.prevTime = p.time;
  p.time = std::max(0.0f, p.time + step * rate);
}

// All conditions must hold, so a transition without any passes. Equals and NotEqual compare the
// int with the rounded threshold: 2.6 counts as 3.
bool Animator::ConditionsHold(const TransitionDef& t) const {
  for (const Condition& c : t.conditions) {
    const ParamValue& v = params_[static_cast<size_t>(c.param)];
    const bool isInt = data_->parameters[static_cast<size_t>(c.param)].type == ParamType::Int;
    const float value = isInt ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If: holds = v.b; break;
      case ConditionMode::IfNot: holds = !v.b; break;
      case ConditionMode::Greater: holds = value > c.threshold; break;
      case ConditionMode::Less: holds = value < c.threshold; break;
      case ConditionMode::Equals: holds = v.i == static_cast<int>(std::lround(c.threshold)); break;
      case ConditionMode::NotEqual: holds = v.i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const TransitionDef& t) const {
  if (!t.hasExitTime) return true;
  const float now = NormalizedOf(current_);
  const bool loop = data_->states[static_cast<size_t>(current_.state)].loop;
  if (!loop || t.exitTime >= 1) return now >= t.exitTime;
  // Looping, exit point inside a pass: only at the moment a pass goes by it.
  const float before = NormalizedBefore(current_);
  // k is the first pass whose exit point lies at or after `before`. With exitTime 0.75, a step
  // from 1.7 to 1.8 gives k = 1, and 1.75 is inside; from 1.8 to 1.9 k is 2, and 2.75 isn't. A
  // point exactly on `before` belonged to the previous step, unless the state was just entered
  // there.
  float k = std::ceil(before - t.exitTime);
  if (k < 0) k = 0;
  if (!current_.fromEntry && k + t.exitTime <= before) k += 1;
  return k + t.exitTime <= now;
}

// Uses up the triggers this transition tests; others stay set for later. t.offset is a fraction of
// the target state, as Enter expects.
void Animator::StartTransition(const TransitionDef& t) {
  for (const Condition& c : t.conditions)
    if (data_->parameters[static_cast<size_t>(c.param)].type == ParamType::Trigger) params_[static_cast<size_t>(c.param)].b = false;
  if (t.duration <= 0) {
    Enter(current_, t.to, t.offset);
    next_.state = -1;
  } else {
    Enter(next_, t.to, t.offset);
    fadeElapsed_ = 0;
    fadeDuration_ = t.duration;
  }
  ++stateSerial_;
}

// Any-state transitions go first and the first match wins, so list order is priority and one call
// starts at most one transition.
bool Animator::TryTransitions() {
  for (int ti : data_->anyState) {
    const TransitionDef& t = data_->transitions[static_cast<size_t>(ti)];
    // Without this, a condition that stays true would send the state back to its own start again
    // and again.
    if (t.to == current_.state && !t.canTransitionToSelf) continue;
    if (ConditionsHold(t) && ExitTimeReached(t)) {
      StartTransition(t);
      return true;
    }
  }
  for (int ti : data_->states[static_cast<size_t>(current_.state)].transitions) {
    const TransitionDef& t = data_->transitions[static_cast<size_t>(ti)];
    if (ConditionsHold(t) && ExitTimeReached(t)) {
      StartTransition(t);
      return true;
    }
  }
  return false;
}

void Animator::FireEvents(const Playing& p) {
  const StateDef& s = data_->states[static_cast<size_t>(p.state)];
  if (s.clip < 0) return;
  const AnimationClip& clip = data_->clips[static_cast<size_t>(s.clip)];
  if (clip.events.empty()) return;
  // The step in state lengths: events in (a, b] fire, and on the first step also one right at a.
  // For a looping 2 s state going from 1.8 to 2.2 s, a is 0.9 and b is 1.1, so an event at 0.95
  // fires in pass 0, then one at 0.05 in pass 1, while one at 0.5 doesn't.
  const float a = p.prevTime / s.length;
  const float b = p.time / s.length;
  if (b < a || (b == a && !p.fromEntry)) return;
  const unsigned serial = stateSerial_;
  // A pass is one run through the clip; a non-looping state has only the first.
  float firstPass = 0, lastPass = 0;
  if (s.loop) {
    firstPass = std::floor(a);
    lastPass = std::min(std::floor(b), firstPass + 8);  // a long stall replays a few loops, not thousands
  }
  const int base = eventBase_[static_cast<size_t>(s.clip)];
  for (float pass = firstPass; pass <= lastPass; pass += 1) {
    for (size_t i = 0; i < clip.events.size(); ++i) {
      const ClipEvent& e = clip.events[i];
      const float at = pass + e.normalizedTime;
      const bool after = at > a || (p.fromEntry && at >= a);
      if (!after || at > b) continue;
      if (!gameObject().SendMessage(e.op, e.arg, false)) {
        char& warned = eventWarned_[static_cast<size_t>(base) + i];
        if (!warned) {
          warned = 1;
          Log::Error("Animator on '" + gameObject().name() + "': clip '" + clip.name + "' calls '" + e.op +
                     "', which no component of the object has");
        }
      }
      // The call may have switched states, disabled or destroyed us: the rest is stale.
      if (serial != stateSerial_ || !isActiveAndEnabled() || destroying()) return;
    }
  }
}

void Animator::Evaluate(float dt) {
  if (!EnsureController()) return;
  if (!bound_) Rebind();
  // A negative step or a non-finite dt counts as 0: time stands still but the pose is still
  // written.
  const float step = std::isfinite(dt) ? std::max(0.0f, dt * speed) : 0.0f;

  Advance(current_, step);
  if (next_.state >= 0) {
    Advance(next_, step);
    // The fade follows the animator's `speed`, so 2 halves its duration, but not the speeds of the
    // states.
    fadeElapsed_ += step;
  }
  const unsigned serial = stateSerial_;
  // Events come before a fade ends or a transition starts, since either can replace a state and
  // lose what it passed in this step.
  FireEvents(current_);
  if (serial == stateSerial_ && next_.state >= 0) FireEvents(next_);
  if (serial != stateSerial_ || !isActiveAndEnabled() || destroying()) return;

  if (next_.state >= 0 && fadeElapsed_ >= fadeDuration_) {
    current_ = next_;
    next_.state = -1;
    ++stateSerial_;
  }
  // No transition is looked for during a fade. If one with a duration starts here, its target has
  // weight 0 this frame.
  if (next_.state < 0) TryTransitions();

  pose_.BeginPose();
  float w = 0;
  // 0.1 s into a 0.4 s fade, w is 0.25, leaving 0.75 for the outgoing state.
  if (next_.state >= 0) w = fadeDuration_ > 0 ? std::min(1.0f, fadeElapsed_ / fadeDuration_) : 1.0f;
  auto add = [&](const Playing& p, float weight) {
    const StateDef& s = data_->states[static_cast<size_t>(p.state)];
    if (s.clip < 0) return;
    const float local = s.loop ? std::fmod(p.time, s.length) : std::min(p.time, s.length);
    pose_.Accumulate(static_cast<size_t>(s.clip), local, weight);
  };
  add(current_, 1 - w);
  if (next_.state >= 0) add(next_, w);
  pose_.Apply();
}

}  // namespace dh
