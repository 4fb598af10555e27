/*
 * Gives the loose pieces their starting push once, when the component starts; after that the
 * physics moves them. Directions are measured from this object's own origin.
 */
#include "world/BreakApart.h"

#include <vector>

#include "core/Reflect.h"
#include "core/World.h"
#include "physics/Rigidbody.h"

namespace duskhouse {

using dh::Vec3;

DH_REFLECT(BreakApart) {
  t.Field("Speed", &BreakApart::Speed)
      .Field("Lift", &BreakApart::Lift)
      .Field("Spin", &BreakApart::Spin)
      .Field("Jitter", &BreakApart::Jitter);
}

void BreakApart::Start() {
  std::vector<dh::Rigidbody*> pieces;
  gameObject().GetComponentsInChildren(pieces);
  dh::Random& random = world().random();
  const Vec3 middle = transform().position();
  for (dh::Rigidbody* piece : pieces) {
    // Kinematic bodies are not driven by velocity, so they stay put.
    if (piece->isKinematic()) continue;
    Vec3 out = piece->transform().position() - middle;
    // Flattened so that height adds nothing to the outward push; Lift alone sets the rise.
    out.y = 0;
    // A piece right in the middle still has to go somewhere.
    out = out.sqrMagnitude() > 1e-6f ? out.normalized() : random.insideUnitSphere().normalized();
    // With the defaults the factor runs from 0.7 to 1.3, so speeds lie between 1.75 and 3.25 m/s.
    const float speed = Speed * (1 + random.Range(-Jitter, Jitter));
    piece->SetVelocity(out * speed + Vec3{0, Lift, 0});
    piece->SetAngularVelocity(
        Vec3{random.Range(-Spin, Spin), random.Range(-Spin, Spin), random.Range(-Spin, Spin)});
  }
}

}  // namespace duskhouse
