/*
 * Calls StaticType on each animation class to register it, and passes the per-world setup on to
 * AnimatorSystem.
 */
#include "anim/AnimComponents.h"

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "anim/AnimatorSystem.h"

namespace dh {

void RegisterAnimComponents() {
  Animator::StaticType();
  Animation::StaticType();
  AnimatorController::StaticType();
}

void InstallAnimSystem(World& world) { AnimatorSystem::Install(world); }

}  // namespace dh
