// An engine subsystem that takes part in the frame (input, UI, physics, navigation, web,
// host, audio, rendering). The World calls each phase on every installed system in the order
// the systems were installed; see World::step for where each phase sits in the frame.
#pragma once

namespace dh {

class World;
class GameObject;
class Component;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // A scene's objects are about to be destroyed (scene change).
  virtual void OnSceneUnloading(World&) {}
  // A scene's objects have all been created, awoken and enabled (navmesh build goes here).
  virtual void OnSceneLoaded(World&) {}
  // Phase 2: read input, deliver UI and world pointer events.
  virtual void PointerPhase(World&) {}
  // Phase 3, once per fixed step after every FixedUpdate: step and dispatch events.
  virtual void FixedStep(World&, float /*fixedDt*/) {}
  // Phase 4, after every Update: per-frame movers (navmesh agents).
  virtual void AfterUpdate(World&, float /*dt*/) {}
  // Phase 5: completions from outside the frame (web answers, host callbacks).
  virtual void DeliverAsync(World&) {}
  // Phase 6, after LateUpdate: draw and play.
  virtual void Render(World&) {}
  // A component is about to be destroyed (drop any reference held to it).
  virtual void OnComponentDestroyed(Component&) {}
};

}  // namespace dh
