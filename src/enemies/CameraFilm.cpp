/*
 * Raises a camera at a steady rate while a sphere drifts, aiming last in each frame so that the
 * view follows both new positions.
 */
#include "enemies/CameraFilm.h"

#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/CinemaShot.h"

namespace duskhouse {

using dh::Vec3;

DH_REFLECT(CameraFilm) {
  using namespace dh::lookup;
  t.Looks({Obj("PromoSphere")});
  t.Field("StartPos", &CameraFilm::StartPos)
      .Field("Timer1", &CameraFilm::Timer1)
      .Field("PromoSphere", &CameraFilm::PromoSphere);
}

void CameraFilm::Start() {
  StartPos = transform().position().y;
  PromoSphere = world().Find("PromoSphere");
  if (!PromoSphere)
    dh::Log::Error("CameraFilm on '" + gameObject().name() +
                   "': the scene has no active 'PromoSphere' to watch");
}

void CameraFilm::Update() {
  dh::Transform& me = transform();
  dh::GameObject* sphere = PromoSphere.get();
  const float dt = world().time().deltaTime();
  StartPos += kRise * dt;
  const Vec3 p = me.position();
  // Only the height comes from StartPos; x and z are read afresh, so a sideways move made
  // elsewhere survives.
  me.SetPosition({p.x, StartPos, p.z});
  Timer1 -= dt;
  // A Timer1 of 3 would hold the sphere still for about three seconds.
  if (Timer1 < 0 && sphere) {
    dh::Transform& s = sphere->transform();
    s.SetPosition(s.position() + Vec3(kDrift, kDrift, 0) * dt);
  }
  CinemaShot::LookAt(me, sphere);
}

}  // namespace duskhouse
