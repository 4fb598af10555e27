#include "state/RotateFlareHolder.h"

#include "core/Reflect.h"
#include "core/World.h"

namespace duskhouse {

using dh::Space;
using dh::Transform;
using dh::Vec3;

namespace {
// Turn rates about the object's own axes, degrees per second, applied y, then x, then z.
constexpr float kYawRate = -60;
constexpr float kPitchRate = -30;
constexpr float kRollRate = -12;
}  // namespace

DH_REFLECT(RotateFlareHolder) {}

void RotateFlareHolder::Update() {
  const float dt = world().time().deltaTime();
  Transform& t = transform();
  t.Rotate(Vec3::up(), kYawRate * dt, Space::Self);
  t.Rotate(Vec3::right(), kPitchRate * dt, Space::Self);
  t.Rotate(Vec3::forward(), kRollRate * dt, Space::Self);
}

}  // namespace duskhouse
