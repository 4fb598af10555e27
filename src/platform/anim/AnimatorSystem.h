// Advances every enabled Animator and Animation once per frame, after Update and the
// navmesh agents, so a flag set in Update shows in the same frame's pose. Components join
// the list when enabled and leave it when disabled; nothing is scanned per frame.
//
// Set-up: AnimatorSystem::Install(world) once (idempotent; it picks up components enabled
// before it existed). InstallEngineSystems does it for the game.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EngineSystem.h"

namespace dh {

class Animator;
class Animation;
struct AnimatorControllerData;

class AnimatorSystem : public EngineSystem {
 public:
  static AnimatorSystem& Install(World& world);

  void Add(Animator& a);
  void Remove(Animator& a);
  void Add(Animation& a);
  void Remove(Animation& a);

  void AfterUpdate(World& world, float dt) override;

  // Parsed controllers shared by the animators of this world: the one parsed from data equal
  // to `body` (null when none is kept), and keeping one that parsed from `body` without a
  // problem. A resource replaced since (tests, tools) no longer matches its old parse.
  std::shared_ptr<const AnimatorControllerData> SharedController(const nlohmann::json& body) const;
  void ShareController(const nlohmann::json& body,
                       std::shared_ptr<const AnimatorControllerData> data);

  size_t animatorCount() const { return animators_.size() - removedAnimators_; }
  size_t animationCount() const { return animations_.size() - removedAnimations_; }

 private:
  template <class T>
  void AddTo(std::vector<T*>& list, T& item);
  template <class T>
  void RemoveFrom(std::vector<T*>& list, size_t& removed, T& item);
  template <class T>
  static void Compact(std::vector<T*>& list, size_t& removed);


  struct SharedData {
    nlohmann::json body;
    std::shared_ptr<const AnimatorControllerData> data;
  };

  std::vector<SharedData> controllers_;
  std::vector<Animator*> animators_;
  std::vector<Animation*> animations_;
  // Leaving during the frame's pass only blanks the entry; the pass compacts afterwards.
  size_t removedAnimators_ = 0;
  size_t removedAnimations_ = 0;
  bool iterating_ = false;
};

}  // namespace dh
