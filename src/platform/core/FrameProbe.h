// Optional timing of a frame's phases, for benchmarks and profiling runs. While a probe is set
// (World::SetFrameProbe), the World calls Enter/Leave around each phase of step() (and around
// each engine system's part of a system phase), and the physics around its simulation step,
// its event dispatch, its casts and controller moves. Phases nest (a cast made inside Update,
// the trigger callbacks inside the event dispatch); the probe decides what to do with that.
// Without a probe a phase costs one pointer test and nothing else changes.
#pragma once

#include <cstdint>

namespace dh {

class EngineSystem;

enum class FramePhase : uint8_t {
  SceneLoad,        // a pending scene load (parse, build, Awake; systems' part below)
  SceneLoaded,      // systems' OnSceneLoaded after a load (per system: the navmesh build)
  Starts,           // Start of components not yet started
  Pointer,          // systems' PointerPhase (per system)
  FixedUpdate,      // components' FixedUpdate, every fixed step
  FixedStep,        // systems' FixedStep (per system)
  Update,           // components' Update
  AfterUpdate,      // systems' AfterUpdate (per system: agents, animators, audio...)
  Timers,           // delayed calls and destroys
  Async,            // systems' DeliverAsync (per system)
  LateUpdate,       // components' LateUpdate
  Gui,              // components' OnGUI
  Render,           // systems' Render (per system)
  Flush,            // end-of-frame destroys
  PhysicsSimulate,  // inside the physics' FixedStep: moves in, the simulation, moves out
  PhysicsEvents,    // inside the physics' FixedStep: trigger and collision callbacks
  Cast,             // a ray or sphere cast
  ControllerMove,   // a CharacterController::Move
  kCount
};

inline const char* FramePhaseName(FramePhase p) {
  static const char* const kNames[] = {
      "scene_load", "scene_loaded", "starts", "pointer", "fixed_update", "fixed_step", "update",
      "after_update", "timers", "async", "late_update", "gui", "render", "flush",
      "physics_simulate", "physics_events", "cast", "controller_move"};
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(FramePhase::kCount));
  return kNames[static_cast<size_t>(p)];
}

class FrameProbe {
 public:
  virtual ~FrameProbe() = default;
  // `system` is the engine system whose part of a system phase this is, else null.
  virtual void Enter(FramePhase phase, const EngineSystem* system) = 0;
  virtual void Leave(FramePhase phase, const EngineSystem* system) = 0;
};

// Enter on construction, Leave on destruction, when a probe is set.
class FrameProbeScope {
 public:
  FrameProbeScope(FrameProbe* probe, FramePhase phase, const EngineSystem* system = nullptr)
      : probe_(probe), phase_(phase), system_(system) {
    if (probe_) probe_->Enter(phase_, system_);
  }
  ~FrameProbeScope() {
    if (probe_) probe_->Leave(phase_, system_);
  }
  FrameProbeScope(const FrameProbeScope&) = delete;
  FrameProbeScope& operator=(const FrameProbeScope&) = delete;

 private:
  FrameProbe* probe_;
  FramePhase phase_;
  const EngineSystem* system_;
};

}  // namespace dh
