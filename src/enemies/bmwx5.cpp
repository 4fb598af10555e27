/*
 * Adds the frame's acceleration before moving along the world's x axis, so the car's own rotation
 * never bends its path.
 */
#include "enemies/bmwx5.h"

#include "core/Reflect.h"
#include "core/World.h"

namespace duskhouse {

DH_REFLECT(bmwx5) { t.Field("Speed", &bmwx5::Speed); }

void bmwx5::Update() {
  if (Speed > kCap) {
    Speed = kCap;
    return;
  }
  const float dt = world().time().deltaTime();
  Speed += kAcceleration * dt;
  transform().Translate({Speed * dt, 0, 0}, dh::Space::World);
}

}  // namespace duskhouse
