// A character that walks on the scene's navmesh: give it a destination and it finds its way
// around walls and through doorways, moving and turning its object once per rendered frame,
// after every Update (by the frame time, not the fixed step).
//
// The agent owns its object's position while it is on the mesh: move it with Warp. A script
// that sets the position anyway has the agent warped there on the next frame (its destination
// kept). The fields may be changed at any time; a change takes effect on the agent's next
// move (this frame's, when made in Update).
//
// Needs the Navigation system installed in the World. When enabled the agent is put on the
// nearest mesh point (an object placed a little above the floor lands on it); with no mesh
// near, isOnNavMesh() is false, one line is logged and the agent stays where it is.
//
// An agent is a moving body for the physics: when its object has colliders (on it or below
// it) but no Rigidbody or CharacterController, Awake gives it a kinematic Rigidbody without
// gravity, so that its colliders raise trigger and collision events with doors and markers
// (collider-only objects are static level geometry to the physics).
#pragma once

#include <cstdint>

#include "core/Component.h"
#include "math/Vec.h"
#include "nav/NavCrowd.h"

namespace dh {

class Navigation;

class NavMeshAgent : public Component {
  DH_COMPONENT(NavMeshAgent, Component)
 public:
  float speed = 3.5f;             // metres per second, >= 0
  float acceleration = 8.0f;      // metres per second squared, >= 0
  float angularSpeed = 120.0f;    // degrees per second the object turns towards its motion
  float stoppingDistance = 0.0f;  // metres from the destination where the agent comes to rest
  float radius = 0.4f;            // metres, 0.05..5
  float height = 1.8f;            // metres
  float baseOffset = 0.0f;        // metres from the agent's feet up to the object's origin
  bool updateRotation = true;     // turn the object's yaw towards the motion

  // Walks to the mesh point nearest `target`, or as near as it can get when that point is
  // unreachable. Clears isStopped. False when the agent is not on a mesh or no mesh lies
  // near the target (the agent keeps what it was doing). Giving it again every frame, the
  // same point or one creeping after a moving target, keeps the way found so far.
  bool SetDestination(Vec3 target);
  // The destination as snapped onto the mesh.
  Vec3 destination() const;
  // Stopped: halted where it stands, at once. SetStopped(false) walks on to the same
  // destination; so does a new SetDestination.
  bool isStopped() const;
  void SetStopped(bool stopped);
  // Drops the destination; the agent halts at once.
  void ResetPath();
  // Puts the agent and its object at the mesh point nearest `position`, at once, with no path
  // and no speed. False (nothing moves) when no mesh is near.
  bool Warp(Vec3 position);

  Vec3 velocity() const;            // metres per second
  float remainingDistance() const;  // metres left along the path; 0 without one
  bool hasPath() const;             // following a path or arrived at its end
  bool pathPending() const;         // a path is being searched for
  bool isOnNavMesh() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;
  NavAgentParams params() const;
  void EnsureKinematicBody();

  Navigation* nav_ = nullptr;
  int registryIndex_ = -1;  // place in Navigation's list while enabled
  int crowdId_ = -1;        // -1: not on a mesh
  NavAgentParams applied_;  // as last handed to the crowd
  bool stopped_ = false;    // kept while off the mesh, applied when placed
  Vec3 written_;            // object position the agent wrote last
  uint32_t writtenVersion_ = 0;
  bool loggedOffMesh_ = false;
  bool loggedBadParams_ = false;
};

}  // namespace dh
