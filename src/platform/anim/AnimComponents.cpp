#include "anim/AnimComponents.h"

#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "anim/AnimatorSystem.h"

namespace dh {

void RegisterAnimComponents() {
  Animator::StaticType();
  AnimatorController::StaticType();
}

void InstallAnimSystem(World& world) { AnimatorSystem::Install(world); }

}  // namespace dh
