#include "enemies/HumanPa.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/EnemyFamily.h"
#include "nav/NavMeshAgent.h"
#include "physics/Physics.h"
#include "state/Alarm.h"

namespace duskhouse {

using dh::GameObject;
using dh::Vec3;
using dh::World;

namespace {
constexpr const char* kPost = "PosGrandPA";
}  // namespace

DH_REFLECT(HumanPa) {
  using namespace dh::lookup;
  // Every catch needs the player, the catch camera, the spawn point and the catch counter.
  t.Looks({
      Obj(EnemyPattern::kPlayer), Tag(EnemyPattern::kPlayerHeadTag),
      Optional(Tag(EnemyPattern::kBulletTag)), Obj("CameraGrandPA"), Obj("PosGrandPA"),
      Obj(EnemyPattern::kSpawnPoint), Obj(EnemyPattern::kDeathText), Res("sound/kickSound"),
      Res("sound/deadman"), Res("soundHuman/SoundGrandpaLaught1"),
      Res("soundHuman/SoundGrannyLaught1"), Scene("badend")});
  t.StaticReset(&HumanPa::ResetStatics);
  // He answers the camera zones' alarm (state/Alarm.h).
  Alarm::SetGuard({[] { return CameraPosition; }, [] { State2 = 1; }});
  // Read back by routes and tests (3 catching, 4 the after-catch view).
  t.Field("State", &HumanPa::State);
  // Only the stun gun's bullet stuns: other enemies, walls and the player pass unreported.
  dh::Physics::ActsOnContactsWith(t, {EnemyPattern::kBulletTag});
}

HumanPa::HumanPa()
    : EnemyPattern(EnemyFamily::Grandpa, {&PositionGo, &PositionOld, &CameraGrandPA,
                                          &CameraGrandPApos, &CameraGrandPArot, &HumanPAPos}) {}

void HumanPa::ResetStatics() {
  PositionGo = Vec3();
  PositionOld = Vec3();
  CameraPosition = true;
  State2 = 0;
}

void HumanPa::OnSceneStart() {
  World& w = world();
  // Without a post marker he guards the place he starts at.
  GameObject* post = w.Find(kPost);
  const Vec3 at = post ? post->transform().position() : transform().position();
  if (!post) ReportMissing("'PosGrandPA' (his post); he guards where he stands");
  PositionGo = at;
  DefaultPosition = at;
  HumanPAPos = at;
  SetAnimate("idle");
  if (post) w.Destroy(post);
}

void HumanPa::AfterSight() {
  if (State2 != 1) return;
  State2 = 0;
  if (GameObject* player = Player.get()) PositionGo = player->transform().position();
}

void HumanPa::Walk() {
  if (Vec3::Distance(transform().position(), DefaultPosition) <= kAtPost) {
    CameraPosition = true;
    SetAnimate("idle");
  } else {
    CameraPosition = false;
  }
  GoDefault();
}

void HumanPa::GoDefault() {
  if (Vec3::Distance(transform().position(), PositionGo) > row().pace.arrival) {
    SetAnimate("walk");
  } else if (CameraPosition) {
    PositionGo = DefaultPosition;
  } else {
    State = 1;
    TimerSearch = row().pace.searchTime;
  }
  if (navMeshAgent) navMeshAgent->SetDestination(PositionGo);
}

}  // namespace duskhouse
