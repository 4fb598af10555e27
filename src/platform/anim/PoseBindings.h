// The link between a set of clips and the transforms they move under one object. Each
// (object, property) pair that some clip animates is one binding with a rest value (the
// value it had when bound); a frame's pose is a weighted sum of clip samples, and what a
// clip does not animate falls back to the rest value, so a state that leaves an arm alone
// puts it back where it was.
//
// Per frame: BeginPose, Accumulate once per playing clip with its weight (weights sum to 1),
// Apply. No allocation after Bind.
#pragma once

#include <string>
#include <vector>

#include "anim/AnimationClip.h"
#include "core/Ref.h"
#include "math/Quat.h"
#include "math/Vec.h"

namespace dh {

class GameObject;

class PoseBindings {
 public:
  // Resolves every track of `clips` below `root`. A path that names no child is reported
  // once (through `report`) and its track is skipped.
  void Bind(GameObject& root, const std::vector<const AnimationClip*>& clips, const ParseReport& report);
  void Clear();

  void BeginPose();
  // `clipIndex` is the clip's position in the list given to Bind.
  void Accumulate(size_t clipIndex, float localTime, float weight);
  // Writes the pose; a value equal to what the transform already holds is not written, so a
  // still pose does not mark transforms as moved.
  void Apply();
  // Puts every bound property back to its rest value.
  void RestoreRest();

  size_t bindingCount() const { return bindings_.size(); }

 private:
  struct Binding {
    Ref<GameObject> target;
    ClipProperty property = ClipProperty::Position;
    Vec3 rest;
    Vec3 sum;
    float weight = 0;
    // The last rotation asked for and its quaternion: a still or rest-valued angle needs no
    // new sines each frame.
    Vec3 euler;
    Quat eulerQuat;
    bool haveEuler = false;
  };
  static void Write(Binding& b, GameObject& go, Vec3 v);
  struct BoundClip {
    const AnimationClip* clip = nullptr;
    std::vector<int> trackBinding;  // per track: binding index, -1 when unresolved
  };
  std::vector<Binding> bindings_;
  std::vector<BoundClip> clips_;
  bool pending_ = false;  // sums accumulated and not yet applied
};

}  // namespace dh
