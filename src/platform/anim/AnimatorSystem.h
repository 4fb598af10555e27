// Advances every enabled Animator and Animation once per frame, after Update and the
// navmesh agents, so a flag set in Update shows in the same frame's pose. Components join
// the list when enabled and leave it when disabled; nothing is scanned per frame.
//
// Set-up: AnimatorSystem::Install(world) once (idempotent; it picks up components enabled
// before it existed). InstallEngineSystems does it for the game.
#pragma once

#include <cstddef>
#include <vector>

#include "core/EngineSystem.h"

namespace dh {

class Animator;
class Animation;

class AnimatorSystem : public EngineSystem {
 public:
  static AnimatorSystem& Install(World& world);

  void Add(Animator& a);
  void Remove(Animator& a);
  void Add(Animation& a);
  void Remove(Animation& a);

  void AfterUpdate(World& world, float dt) override;

  size_t animatorCount() const { return animators_.size() - removedAnimators_; }
  size_t animationCount() const { return animations_.size() - removedAnimations_; }

 private:
  template <class T>
  void AddTo(std::vector<T*>& list, T& item);
  template <class T>
  void RemoveFrom(std::vector<T*>& list, size_t& removed, T& item);
  template <class T>
  static void Compact(std::vector<T*>& list, size_t& removed);


  std::vector<Animator*> animators_;
  std::vector<Animation*> animations_;
  // Leaving during the frame's pass only blanks the entry; the pass compacts afterwards.
  size_t removedAnimators_ = 0;
  size_t removedAnimations_ = 0;
  bool iterating_ = false;
};

}  // namespace dh
