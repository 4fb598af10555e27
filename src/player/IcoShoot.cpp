/*
 * Spends one charge per shot, refreshes the counter label, spawns the projectile and pushes it
 * along the camera's forward direction. Start looks up the aim and muzzle objects once, while the
 * label is looked up at each shot because it may be absent.
 */
#include "player/IcoShoot.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "physics/Rigidbody.h"
#include "state/Notice.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
#include "world/ObjectText.h"

namespace duskhouse {

using VG = VariblesGlobal;

DH_REFLECT(IcoShoot) {
  using namespace dh::lookup;
  // The shot leaves from "BulletPos" when there, else where the bullet prefab stands.
  t.Looks({
      Obj("FirstPersonCharacter"), Optional(Obj("BulletPos")), Optional(Obj("IcoBulletText")),
      Res("bullet"), Res("Sound/electricsound"), Res(Notice::kResource), Obj(UiElements::kCanvas)});
  t.Op("Shoot", &IcoShoot::Shoot);
}

void IcoShoot::Start() {
  PlayerC = world().Find("FirstPersonCharacter");
  BulletPos = world().Find("BulletPos");
}

void IcoShoot::Shoot() {
  if (VG::PlayerHide != 0) return;
  // With Ammo at 1 the press fires and the label shows 0; the next press finds no charge and only
  // raises the notice.
  if (VG::Ammo >= 1) {
    VG::Ammo -= 1;
    SetObjectText(world().Find("IcoBulletText"), VG::Ammo);
    dh::GameObject* bullet =
        BulletPos
            ? world().Instantiate("bullet", BulletPos->transform().position(), dh::Quat::identity())
            : world().Instantiate("bullet");
    if (bullet) {
      // The push needs both a Rigidbody and the camera object; without either the bullet stays
      // where it spawned, although the charge is already spent.
      if (auto* body = bullet->GetComponent<dh::Rigidbody>(); body && PlayerC)
        body->AddForce(PlayerC->transform().forward() * kShotForce, dh::ForceMode::Force);
    }
    world().Instantiate("Sound/electricsound", transform().position(), dh::Quat::identity());
  } else {
    Notice::Raise(world(), VariblesGlobalText::Text1);  // dropped while another notice is up
  }
}

}  // namespace duskhouse
