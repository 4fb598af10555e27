/*
 * Plays one named clip at a time on its object. Clip data is checked when the field is read,
 * parsed once by Load and bound to the pose in Awake; Play then merely selects a clip and rewinds,
 * and Evaluate advances the time, fires the events passed and writes the pose. The index playing_
 * links these steps: it points into clips_, and -1 means stopped.
 */
#include "anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "anim/AnimatorController.h"
#include "anim/AnimatorSystem.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"

namespace dh {

namespace {
bool ReadClips(const Json& j, std::vector<AnimationClip>& out, const ParseReport& report) {
  out.clear();
  if (!j.is_object()) {
    report("'clips' must be an object of clips by name or a controller resource path");
    return false;
  }
  bool ok = true;
  for (const auto& item : j.items()) {
    AnimationClip c;
    // Parse stands to the left of && so that it runs for each clip even after a failure, and one
    // pass reports the problems of them all.
    ok = AnimationClip::Parse(item.value(), item.key(), c, report) && ok;
    out.push_back(std::move(c));
  }
  return ok;
}
}  // namespace

DH_REFLECT(Animation) {
  t.FieldFn("clips",
            [](Component& c, const Json& j, LoadContext& ctx) {
              auto& a = static_cast<Animation&>(c);
              if (j.is_string()) {
                // A path is checked for existence only; its contents are read later, in Load.
                // Inline clips are parsed into a throwaway list just to report errors now.
                if (!ctx.world().resources().Exists(j.get<std::string>())) {
                  ctx.Error("no controller resource '" + j.get<std::string>() + "'");
                  return false;
                }
              } else {
                std::vector<AnimationClip> check;
                if (!ReadClips(j, check, [&ctx](std::string_view e) { ctx.Error(e); })) return false;
              }
              a.clipsField_ = j;
              return true;
            })
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("speed", &Animation::speed)
      .FieldFn("wrapMode",
               [](Component& c, const Json& j, LoadContext& ctx) {
                 auto& a = static_cast<Animation&>(c);
                 if (j == "once") a.wrapMode = WrapMode::Once;
                 else if (j == "loop") a.wrapMode = WrapMode::Loop;
                 else if (j == "pingPong") a.wrapMode = WrapMode::PingPong;
                 else if (j == "clampForever") a.wrapMode = WrapMode::ClampForever;
                 else {
                   ctx.Error("expected \"once\", \"loop\", \"pingPong\" or \"clampForever\"");
                   return false;
                 }
                 return true;
               })
      .Op("Play", static_cast<void (Animation::*)(std::string_view)>(&Animation::Play))
      .Op("Stop", &Animation::Stop);
}

void Animation::Load() {
  if (loaded_) return;
  // Set before the work, so a failed load is not repeated and clips_ is filled once. Both Awake
  // and Play call Load, so a Play that comes before Awake still finds its clips.
  loaded_ = true;
  const std::string who = "Animation on '" + gameObject().name() + "': ";
  auto report = [&](std::string_view e) { Log::Error(who + std::string(e)); };
  const Json* clips = &clipsField_;
  if (clipsField_.is_string()) {
    const Json* res = world().resources().Load(clipsField_.get<std::string>());
    const Json* body = res ? AnimatorController::FindIn(*res) : nullptr;
    auto it = body ? body->find("clips") : Json::const_iterator();
    clips = body && it != body->end() ? &*it : nullptr;
    if (res && !clips) report("resource '" + clipsField_.get<std::string>() + "' holds no clips");
  }
  // A null value is skipped because ReadClips would report it as a non-object.
  if (clips && !clips->is_null()) ReadClips(*clips, clips_, report);
}

void Animation::Awake() {
  Load();
  std::vector<const AnimationClip*> list;
  // The list keeps the order of clips_, which lets Evaluate pass playing_ to the pose as its clip
  // index. The pointers hold because clips_ is not refilled after Load.
  for (const AnimationClip& c : clips_) list.push_back(&c);
  const std::string who = "Animation on '" + gameObject().name() + "': ";
  pose_.Bind(gameObject(), list, [&](std::string_view e) { Log::Error(who + std::string(e)); });
  bound_ = true;
}

void Animation::OnEnable() {
  if (AnimatorSystem* s = world().Get<AnimatorSystem>()) s->Add(*this);
  if (playAutomatically && !clip.empty()) Play();
}

void Animation::OnDisable() {
  if (AnimatorSystem* s = world().Get<AnimatorSystem>()) s->Remove(*this);
  // Playback does not resume on enabling; it starts over, and only with playAutomatically and a
  // clip name.
  playing_ = -1;
}

int Animation::Find(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animation::Play() { Play(clip); }

void Animation::Play(std::string_view name) {
  Load();
  const int i = Find(name);
  // An unknown name leaves the current clip running and is logged once per component, however
  // often it is asked for.
  if (i < 0) {
    const std::string line = "Animation on '" + gameObject().name() + "': no clip '" + std::string(name) + "'";
    if (std::find(warned_.begin(), warned_.end(), line) == warned_.end()) {
      Log::Error(line);
      warned_.push_back(line);
    }
    return;
  }
  playing_ = i;
  time_ = 0;
  // Tells the next Evaluate to include events at time 0, which the open start of the event range
  // would otherwise miss.
  fresh_ = true;
}

void Animation::Stop() {
  playing_ = -1;
  time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

// Fires the events after `from` and up to `to`, both in seconds; fromStart includes `from` itself.
// For a looping clip of length 2 going from 1.5 to 2.5, the range is 0.75 to 1.25, so an event at
// 0.1 fires as 1.1 in the second pass.
void Animation::FireEvents(const AnimationClip& c, float from, float to, bool fromStart) {
  if (c.events.empty() || to < from) return;
  const float a = from / c.length, b = to / c.length;
  const bool loops = c.loop || wrapMode == WrapMode::Loop;
  const float first = loops ? std::floor(a) : 0;
  // Caps one call at nine passes, so a huge time step cannot flood the object with messages.
  const float last = loops ? std::min(std::floor(b), first + 8) : 0;
  const int playing = playing_;
  for (float pass = first; pass <= last; pass += 1)
    for (const ClipEvent& e : c.events) {
      const float at = pass + e.normalizedTime;
      if (!(at > a || (fromStart && at >= a)) || at > b) continue;
      gameObject().SendMessage(e.op, e.arg, false);
      // A handler may switch clips, stop playback or disable the object, and the remaining events
      // no longer apply then.
      if (playing_ != playing || !isActiveAndEnabled() || destroying()) return;
    }
}

void Animation::Evaluate(float dt) {
  if (playing_ < 0 || !bound_) return;
  const AnimationClip& c = clips_[static_cast<size_t>(playing_)];
  const float before = time_;
  const bool fromStart = fresh_;
  fresh_ = false;
  // A negative or non-finite step counts as zero, so time never runs backwards.
  time_ += std::isfinite(dt) ? std::max(0.0f, dt * speed) : 0.0f;
  const float L = c.length;
  float local = 0;
  bool finished = false;
  if (c.loop || wrapMode == WrapMode::Loop) {
    local = std::fmod(time_, L);
  } else if (wrapMode == WrapMode::PingPong) {
    const float m = std::fmod(time_, 2 * L);
    // With length 2, time 3 is halfway through the return and gives local time 1.
    local = m <= L ? m : 2 * L - m;
  } else {
    local = std::min(time_, L);
    // Only Once finishes; ClampForever stays at the last pose and still counts as playing.
    finished = wrapMode == WrapMode::Once && time_ >= L;
  }
  const int playing = playing_;
  if (c.loop || wrapMode != WrapMode::PingPong) {
    FireEvents(c, before, time_, fromStart);
  } else {
    // Forward halves only: each event once per there-and-back.
    const float k0 = std::floor(before / (2 * L)), k1 = std::floor(time_ / (2 * L));
    // A new round trip restarts the range at 0: with length 2, going from 3.5 to 4.5 fires the
    // events from 0 to 0.5. On the way back `from` is at least the length, so nothing fires.
    const float from = k0 == k1 ? before - k1 * 2 * L : 0;
    const float to = std::min(time_ - k1 * 2 * L, L);
    if (from < L) FireEvents(c, from, to, fromStart || k0 != k1);
  }
  // Events run before the pose is written, so a handler that changed the clip must not be followed
  // by the old clip's pose.
  if (playing_ != playing || !isActiveAndEnabled() || destroying()) return;
  pose_.BeginPose();
  pose_.Accumulate(static_cast<size_t>(playing_), local, 1);
  pose_.Apply();
  // Cleared after Apply, so the final pose is written before playback ends.
  if (finished) playing_ = -1;
}

}  // namespace dh
