/*
 * Blends the tracks of several clips into one value per object property and writes the result.
 * Bind finds the object for each track and records its present value as the rest value; a frame
 * then runs BeginPose, Accumulate for each clip in play, and Apply. Tracks of different clips that
 * drive the same property of the same object share one binding, where their weighted samples add
 * up. Values the object already has are not written again.
 */
#include "anim/PoseBindings.h"

#include <cmath>
#include <cstring>

#include "core/GameObject.h"
#include "core/Transform.h"

namespace dh {

namespace {

Vec3 ReadProperty(GameObject& go, ClipProperty p) {
  Transform& t = go.transform();
  switch (p) {
    case ClipProperty::Position: return t.localPosition();
    case ClipProperty::Rotation: return t.localEulerAngles();
    case ClipProperty::Scale: return t.localScale();
    // The active flag travels as 1 or 0 in x, so it blends like the other properties.
    case ClipProperty::Active: return Vec3(go.activeSelf() ? 1.0f : 0.0f, 0, 0);
  }
  return {};
}

bool Near(Vec3 a, Vec3 b) {
  return std::fabs(a.x - b.x) <= 1e-6f && std::fabs(a.y - b.y) <= 1e-6f && std::fabs(a.z - b.z) <= 1e-6f;
}

}  // namespace

void PoseBindings::Write(Binding& b, GameObject& go, Vec3 v) {
  Transform& t = go.transform();
  switch (b.property) {
    case ClipProperty::Position:
      if (!Near(t.localPosition(), v)) t.SetLocalPosition(v);
      break;
    case ClipProperty::Rotation: {
      // Bitwise, so that a signed zero gets its own quaternion as before.
      if (!b.haveEuler || std::memcmp(&b.euler, &v, sizeof v) != 0) {
        b.euler = v;
        b.eulerQuat = Quat::Euler(v);
        b.haveEuler = true;
      }
      const Quat q = b.eulerQuat;
      const Quat cur = t.localRotation();
      // Same rotation (either sign of the quaternion) is left alone.
      if (std::fabs(Quat::Dot(q, cur)) < 1 - 1e-7f) t.SetLocalRotation(q);
      break;
    }
    case ClipProperty::Scale:
      if (!Near(t.localScale(), v)) t.SetLocalScale(v);
      break;
    case ClipProperty::Active: {
      // A blended flag switches at half: active at weight 0.3 against inactive at 0.7 gives 0.3,
      // so the object is off.
      const bool on = v.x >= 0.5f;
      if (go.activeSelf() != on) go.SetActive(on);
      break;
    }
  }
}

void PoseBindings::Clear() {
  bindings_.clear();
  clips_.clear();
  pending_ = false;
}

// Clips are held by pointer and must outlive the binding. Entries keep the positions of the list
// passed in, null clips included, because Accumulate selects a clip by that position. Rest values
// are read now, so binding in the middle of a pose makes that pose the rest.
void PoseBindings::Bind(GameObject& root, const std::vector<const AnimationClip*>& clips, const ParseReport& report) {
  Clear();
  std::vector<std::string> missing;
  for (const AnimationClip* clip : clips) {
    BoundClip bc;
    bc.clip = clip;
    if (clip) {
      for (const ClipTrack& track : clip->tracks) {
        GameObject* target = &root;
        if (!track.path.empty()) {
          Transform* t = root.transform().Find(track.path);
          target = t ? &t->gameObject() : nullptr;
        }
        if (!target) {
          // The placeholder keeps trackBinding in step with the clip's tracks; Accumulate uses one
          // index for both and skips -1.
          bc.trackBinding.push_back(-1);
          bool told = false;
          // A missing path is reported once per Bind, even when several tracks or clips use it.
          for (const std::string& m : missing) told = told || m == track.path;
          if (!told) {
            missing.push_back(track.path);
            report("'" + root.name() + "' has no child '" + track.path + "' (clip '" + clip->name + "')");
          }
          continue;
        }
        int index = -1;
        for (size_t i = 0; i < bindings_.size(); ++i) {
          if (bindings_[i].target.get() == target && bindings_[i].property == track.property) index = static_cast<int>(i);
        }
        if (index < 0) {
          Binding b;
          b.target = target;
          b.property = track.property;
          // Read only when the binding is created, so later tracks on the same property share this
          // rest value.
          b.rest = ReadProperty(*target, track.property);
          index = static_cast<int>(bindings_.size());
          bindings_.push_back(b);
        }
        bc.trackBinding.push_back(index);
      }
    }
    clips_.push_back(std::move(bc));
  }
}

void PoseBindings::BeginPose() {
  // Apply leaves the sums empty; only a pose begun and never applied needs a pass here.
  if (!pending_) return;
  for (Binding& b : bindings_) {
    b.sum = Vec3();
    b.weight = 0;
  }
  pending_ = false;
}

void PoseBindings::Accumulate(size_t clipIndex, float localTime, float weight) {
  if (clipIndex >= clips_.size() || weight <= 0) return;
  const BoundClip& bc = clips_[clipIndex];
  if (!bc.clip) return;
  const std::vector<ClipTrack>& tracks = bc.clip->tracks;
  for (size_t i = 0; i < tracks.size(); ++i) {
    const int bi = bc.trackBinding[i];
    if (bi < 0) continue;
    Binding& b = bindings_[static_cast<size_t>(bi)];
    // Sums are not normalized; Apply relies on the total weight to see how much is left for the
    // rest value.
    b.sum += tracks[i].Sample(localTime) * weight;
    b.weight += weight;
    pending_ = true;
  }
}

void PoseBindings::Apply() {
  for (Binding& b : bindings_) {
    if (GameObject* go = b.target.get()) {
      // The rest value fills up missing weight: a sample of 20 at weight 0.25 over a rest of 10
      // gives 5 + 7.5 = 12.5. With no weight the property returns to rest, and from a total of 1
      // on the rest adds nothing.
      const float rest = b.weight < 1 ? 1 - b.weight : 0;
      Write(b, *go, b.sum + b.rest * rest);
    }
    // Cleared even when the target is gone, so the next pose starts from zero.
    b.sum = Vec3();
    b.weight = 0;
  }
  pending_ = false;
}

// Writes the values recorded by Bind and leaves any sums in progress untouched.
void PoseBindings::RestoreRest() {
  for (Binding& b : bindings_) {
    if (GameObject* go = b.target.get()) Write(b, *go, b.rest);
  }
}

}  // namespace dh
