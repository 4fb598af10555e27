/*
 * Keeps lists of the enabled animators and animations of a world and evaluates them in one pass
 * per AfterUpdate. A component stores its own list position in systemSlot_, with -1 for not
 * listed, so leaving needs no search. The lists may change during the pass: joining appends,
 * leaving blanks the entry, and Compact closes the gaps at the end. Parsed controllers are kept
 * here too, found again by comparing their JSON.
 */
#include "anim/AnimatorSystem.h"

#include <memory>

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "anim/AnimatorControllerData.h"
#include "core/World.h"

namespace dh {

AnimatorSystem& AnimatorSystem::Install(World& world) {
  if (AnimatorSystem* existing = world.Get<AnimatorSystem>()) return *existing;
  AnimatorSystem& sys = world.Install(std::make_unique<AnimatorSystem>());
  std::vector<Animator*> animators;
  world.FindObjectsOfType(animators);
  for (Animator* a : animators)
    if (a->isActiveAndEnabled()) sys.Add(*a);
  std::vector<Animation*> animations;
  world.FindObjectsOfType(animations);
  for (Animation* a : animations)
    if (a->isActiveAndEnabled()) sys.Add(*a);
  return sys;
}

template <class T>
void AnimatorSystem::AddTo(std::vector<T*>& list, T& item) {
  // Makes adding twice harmless; a second entry would evaluate the component twice a frame.
  if (item.systemSlot_ >= 0) return;
  item.systemSlot_ = static_cast<int>(list.size());
  list.push_back(&item);
}

template <class T>
void AnimatorSystem::RemoveFrom(std::vector<T*>& list, size_t& removed, T& item) {
  const int slot = item.systemSlot_;
  // The slot counts only if that entry points back at this item; otherwise nothing is removed.
  if (slot < 0 || static_cast<size_t>(slot) >= list.size() || list[static_cast<size_t>(slot)] != &item) return;
  if (iterating_) {
    // Mid-pass: blank the entry, the pass compacts afterwards.
    list[static_cast<size_t>(slot)] = nullptr;
    ++removed;
  } else {
    // Fills the gap with the last entry: removing b from a, b, c leaves a, c with c in slot 1. If
    // the item is itself the last, its slot is rewritten here, so the reset to -1 must come
    // afterwards.
    T* last = list.back();
    list[static_cast<size_t>(slot)] = last;
    if (last) last->systemSlot_ = slot;
    list.pop_back();
  }
  item.systemSlot_ = -1;
}

// Moves survivors forward in their order and renumbers them: a, null, c becomes a 0, c 1.
template <class T>
void AnimatorSystem::Compact(std::vector<T*>& list, size_t& removed) {
  if (removed == 0) return;
  size_t out = 0;
  for (T* a : list) {
    if (!a) continue;
    a->systemSlot_ = static_cast<int>(out);
    list[out++] = a;
  }
  list.resize(out);
  removed = 0;
}

std::shared_ptr<const AnimatorControllerData> AnimatorSystem::SharedController(
    const nlohmann::json& body) const {
  // Compares whole JSON values by content, one kept controller after another.
  for (const SharedData& c : controllers_)
    if (c.body == body) return c.data;
  return nullptr;
}

void AnimatorSystem::ShareController(const nlohmann::json& body,
                                     std::shared_ptr<const AnimatorControllerData> data) {
  if (!data || SharedController(body)) return;
  controllers_.push_back({body, std::move(data)});
}

void AnimatorSystem::Add(Animator& a) { AddTo(animators_, a); }
void AnimatorSystem::Remove(Animator& a) { RemoveFrom(animators_, removedAnimators_, a); }
void AnimatorSystem::Add(Animation& a) { AddTo(animations_, a); }
void AnimatorSystem::Remove(Animation& a) { RemoveFrom(animations_, removedAnimations_, a); }

void AnimatorSystem::AfterUpdate(World& world, float dt) {
  const float unscaled = world.time().unscaledDeltaTime();
  // Covers both loops, so an animation that causes an animator to leave also just blanks its
  // entry.
  iterating_ = true;
  // Index loops: an event may enable another animator, which joins at the end.
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i]) a->Evaluate(a->unscaledTime ? unscaled : dt);
  for (size_t i = 0; i < animations_.size(); ++i)
    if (Animation* a = animations_[i]) a->Evaluate(dt);
  iterating_ = false;
  Compact(animators_, removedAnimators_);
  Compact(animations_, removedAnimations_);
}

}  // namespace dh
