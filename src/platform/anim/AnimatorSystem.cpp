#include "anim/AnimatorSystem.h"

#include <memory>

#include "anim/Animator.h"
#include "core/World.h"

namespace dh {

AnimatorSystem& AnimatorSystem::Install(World& world) {
  if (AnimatorSystem* existing = world.Get<AnimatorSystem>()) return *existing;
  AnimatorSystem& sys = world.Install(std::make_unique<AnimatorSystem>());
  std::vector<Animator*> found;
  world.FindObjectsOfType(found);
  for (Animator* a : found)
    if (a->isActiveAndEnabled()) sys.Add(*a);
  return sys;
}

void AnimatorSystem::Add(Animator& a) {
  if (a.systemSlot_ >= 0) return;
  a.systemSlot_ = static_cast<int>(animators_.size());
  animators_.push_back(&a);
}

void AnimatorSystem::Remove(Animator& a) {
  const int slot = a.systemSlot_;
  if (slot < 0 || static_cast<size_t>(slot) >= animators_.size() || animators_[static_cast<size_t>(slot)] != &a) return;
  if (iterating_) {
    animators_[static_cast<size_t>(slot)] = nullptr;
    ++removedAnimators_;
  } else {
    Animator* last = animators_.back();
    animators_[static_cast<size_t>(slot)] = last;
    if (last) last->systemSlot_ = slot;
    animators_.pop_back();
  }
  a.systemSlot_ = -1;
}

void AnimatorSystem::AfterUpdate(World& world, float dt) {
  const float unscaled = world.time().unscaledDeltaTime();
  iterating_ = true;
  // Index loop: an event may enable another animator, which joins at the end.
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i];
    if (a) a->Evaluate(a->unscaledTime ? unscaled : dt);
  }
  iterating_ = false;
  if (removedAnimators_ == 0) return;
  size_t out = 0;
  for (Animator* a : animators_) {
    if (!a) continue;
    a->systemSlot_ = static_cast<int>(out);
    animators_[out++] = a;
  }
  animators_.resize(out);
  removedAnimators_ = 0;
}

}  // namespace dh
