/*
 * Ties a scene object to one agent in the crowd held by Navigation. Enabling registers the
 * component and disabling unregisters it; the agent itself may be placed later, by SetDestination
 * or Warp. A negative crowdId_ means not placed, and the getters then fall back to local values.
 * With crowdId_ at 0 or above they use nav_ and its crowd unchecked, so the id must not outlive
 * either.
 */
#include "nav/NavMeshAgent.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "nav/Navigation.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace dh {

DH_REFLECT(NavMeshAgent) {
  t.Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Op("ResetPath", &NavMeshAgent::ResetPath)
      .Op("SetStopped", &NavMeshAgent::SetStopped);
}

// Leaves out angularSpeed, baseOffset and updateRotation, which the crowd has no notion of.
NavAgentParams NavMeshAgent::params() const {
  NavAgentParams p;
  p.radius = radius;
  p.height = height;
  p.speed = speed;
  p.acceleration = acceleration;
  p.stoppingDistance = stoppingDistance;
  return p;
}

void NavMeshAgent::Awake() { EnsureKinematicBody(); }

void NavMeshAgent::EnsureKinematicBody() {
  GameObject& obj = gameObject();
  if (obj.GetComponent<Rigidbody>() || obj.GetComponent<CharacterController>()) return;
  // Inactive children count too, since their colliders may be switched on after Awake has run.
  if (!obj.GetComponentInChildren<Collider>(/*includeInactive=*/true)) return;
  Rigidbody* body = obj.AddComponent<Rigidbody>();
  // Kinematic and free of gravity, so that physics does not pull the object away from the position
  // the crowd owns.
  body->SetKinematic(true);
  body->SetUseGravity(false);
}

void NavMeshAgent::OnEnable() {
  nav_ = world().Get<Navigation>();
  if (!nav_) {
    Log::Error("NavMeshAgent on '" + gameObject().name() +
               "': no Navigation system is installed in the world; the agent does nothing");
    return;
  }
  nav_->Register(*this);
}

void NavMeshAgent::OnDisable() {
  // Must come before nav_ is cleared, as the call goes through it.
  if (nav_) nav_->Unregister(*this);
  nav_ = nullptr;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!nav_ || !nav_->crowd()) return false;
  if (crowdId_ < 0 && !nav_->Place(*this)) return false;
  if (!nav_->crowd()->SetDestination(crowdId_, target)) return false;
  // Matches the crowd, which clears a stop on a new destination. Reached only on success, so a
  // refused target leaves a stopped agent stopped.
  stopped_ = false;
  return true;
}

Vec3 NavMeshAgent::destination() const {
  if (crowdId_ >= 0 && nav_->crowd()->hasDestination(crowdId_)) return nav_->crowd()->destination(crowdId_);
  return transform().position();
}

bool NavMeshAgent::isStopped() const { return crowdId_ >= 0 ? nav_->crowd()->stopped(crowdId_) : stopped_; }

void NavMeshAgent::SetStopped(bool stopped) {
  // Kept even while there is no crowd agent, so that Warp can apply it when it adds one.
  stopped_ = stopped;
  if (crowdId_ < 0) return;
  if (stopped)
    nav_->crowd()->Stop(crowdId_);
  else
    nav_->crowd()->Resume(crowdId_);
}

void NavMeshAgent::ResetPath() {
  if (crowdId_ >= 0) nav_->crowd()->ResetPath(crowdId_);
}

bool NavMeshAgent::Warp(Vec3 position) {
  if (!nav_ || !nav_->crowd() || !IsFinite(position)) return false;
  // The crowd works with the point on the floor: position.y = 1.0 and baseOffset = 0.25 give feet
  // at 0.75.
  const Vec3 feet = position - Vec3(0, baseOffset, 0);
  if (crowdId_ < 0) {
    const int id = nav_->crowd()->AddAgent(feet, params());
    if (id < 0) return false;
    crowdId_ = id;
    applied_ = params();
    if (stopped_) nav_->crowd()->Stop(id);
  } else if (!nav_->crowd()->Warp(crowdId_, feet)) {
    return false;
  }
  // The crowd snaps to the nearest mesh point, so the agent may stand somewhere other than the
  // position asked for.
  nav_->WritePosition(*this);
  return true;
}

Vec3 NavMeshAgent::velocity() const { return crowdId_ >= 0 ? nav_->crowd()->velocity(crowdId_) : Vec3{}; }

float NavMeshAgent::remainingDistance() const {
  return crowdId_ >= 0 ? nav_->crowd()->remainingDistance(crowdId_) : 0.0f;
}

bool NavMeshAgent::hasPath() const { return crowdId_ >= 0 && nav_->crowd()->hasPath(crowdId_); }

bool NavMeshAgent::pathPending() const { return crowdId_ >= 0 && nav_->crowd()->pathPending(crowdId_); }

bool NavMeshAgent::isOnNavMesh() const { return crowdId_ >= 0; }

}  // namespace dh
