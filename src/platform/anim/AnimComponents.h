// Registration of the animation components (Animator, Animation and the controller resource
// form).
#pragma once

namespace dh {

class World;

void RegisterAnimComponents();
// Installs the system that advances animators each frame (idempotent).
void InstallAnimSystem(World& world);

}  // namespace dh
