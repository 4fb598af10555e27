#include "enemies/DogGrandpa.h"

#include <string>

#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/EnemyFamily.h"
#include "menus/MenuUi.h"
#include "menus/VariblesGlobalText.h"
#include "nav/NavMeshAgent.h"
#include "physics/Physics.h"
#include "state/Notice.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
#include "world/Door.h"

namespace duskhouse {

using dh::GameObject;
using dh::Vec3;
using dh::World;

namespace {
constexpr const char* kPointNames[] = {"DogPos0", "DogPos1", "DogPos2", "DogPos3"};
}  // namespace

DH_REFLECT(DogGrandpa) {
  using namespace dh::lookup;
  // Four patrol points, the dark-key door, his master, the meat (switched off while in the
  // player's hand); his catch sends the player back into chapter 2.
  t.Looks({
      Obj("DogPos0"), Obj("DogPos1"), Obj("DogPos2"), Obj("DogPos3"), Obj("doorKeyDark"),
      Obj("GrandPA"), Obj(EnemyPattern::kPlayer), Tag(EnemyPattern::kPlayerHeadTag),
      Optional(Tag(EnemyPattern::kBulletTag)), Obj("CameraDogPA"), ObjInactiveToo("gm_meat"),
      Obj(EnemyPattern::kSpawnPoint), Obj(EnemyPattern::kDeathText), Res("sound/soundDogAttack"),
      Res("sound/deadman"), Res(MenuUi::kLoadingResource), Res(Notice::kResource),
      Obj(UiElements::kCanvas), Scene("game2")});
  t.StaticReset(&DogGrandpa::ResetStatics);
  // Read back by routes and tests (the dog eating is state 5).
  t.Field("State", &DogGrandpa::State).Field("TimerEat", &DogGrandpa::TimerEat);
  // Only the stun gun's bullet stuns: other enemies, walls and the player pass unreported.
  dh::Physics::ActsOnContactsWith(t, {EnemyPattern::kBulletTag});
}

DogGrandpa::DogGrandpa()
    : EnemyPattern(EnemyFamily::Dog, {&PositionGo, &PositionOld, &CameraGrandMA, &CameraGrandMApos,
                                      &CameraGrandMArot, &HumanMaPos}) {}

void DogGrandpa::ResetStatics() {
  PositionGo = Vec3();
  PositionOld = Vec3();
}

void DogGrandpa::OnSceneStart() {
  World& w = world();
  TimerEat = 0;
  Vec3* points[] = {&DogPos0, &DogPos1, &DogPos2, &DogPos3};
  GameObject* markers[4] = {};
  for (int i = 0; i < 4; ++i) {
    markers[i] = w.Find(kPointNames[i]);
    if (markers[i])
      *points[i] = markers[i]->transform().position();
    else
      ReportMissing(std::string("'") + kPointNames[i] + "' (a patrol point)");
  }

  doorKeyDark = w.Find("doorKeyDark");
  GrandPA = w.Find("GrandPA");
  if (!doorKeyDark || !doorKeyDark->GetComponent<Door>())
    ReportMissing("'doorKeyDark' with a Door; the door counts as open");
  if (!GrandPA) ReportMissing("'GrandPA'");
  SetSpeed(kStartSpeed);

  if (GrandPA) PositionGo = GrandPA->transform().position();
  HumanMaPos = transform().position();
  for (GameObject* m : markers)
    if (m) w.Destroy(m);

  // The meat is looked for hidden as well: the dog follows its position whether it lies in the
  // world or is hidden while the player holds it.
  gm_meat = w.FindIncludingInactive("gm_meat");
  if (!gm_meat) ReportMissing("'gm_meat'");
}

void DogGrandpa::Eat(float dt) {
  GameObject* meat = gm_meat.get();
  TimerEat -= dt;
  if (TimerEat > 0) {
    if (meat) {
      const Vec3 at = meat->transform().position();
      if (navMeshAgent) navMeshAgent->SetDestination(at);
      if (Vec3::Distance(at, transform().position()) <= kEatDistance) SetAnimate("isEat");
    }
    return;
  }
  SetSpeed(row().pace.chase);
  if (meat) meat->transform().SetPosition(VariblesGlobal::game2_meatCoor);
  State = 0;
}

void DogGrandpa::SmellMeat() {
  GameObject* meat = gm_meat.get();
  // The meat's position counts whether it lies in the world or is hidden while the player holds
  // it; meat that is gone counts as far away.
  if (!meat || Vec3::Distance(meat->transform().position(), transform().position()) > kMeatReach) {
    TimerEat = 0;
    return;
  }
  if (State == 3 || State == 4 || State == 5) return;
  SetSpeed(kEatSpeed);
  TimerEat = kEatTime;
  State = 5;
  GameObject* player = Player.get();
  if (player &&
      Vec3::Distance(player->transform().position(), transform().position()) <= kNoticeRange)
    Notice::Raise(world(), VariblesGlobalText::Text51);
}

void DogGrandpa::GoDefault() {
  if (WalkOn()) return;
  State = 1;
  if (VariblesGlobal::game2_PosGrandPA != 0) {
    TimerSearch = row().pace.searchTime;
    SetSpeed(row().pace.chase);  // patrolling now: it runs from here on
  } else {
    TimerSearch = 0;  // still following the grandpa: the next target at once
  }
}

void DogGrandpa::GeneratePosition() {
  SetAnimate("isWalking");
  if (VariblesGlobal::game2_PosGrandPA == 0) {
    if (GameObject* grandpa = GrandPA.get()) PositionGo = grandpa->transform().position();
    return;
  }
  const Vec3 points[] = {DogPos0, DogPos1, DogPos2, DogPos3};
  PositionGo = points[world().random().Range(0, DoorLocked() ? 2 : 4)];
  // What the player holds overrides the draw.
  if (VariblesGlobal::SelectObject == "canoePaddle") PositionGo = DogPos2;
  if (VariblesGlobal::SelectObject == "Wood") PositionGo = DogPos3;
}

bool DogGrandpa::DoorLocked() const {
  GameObject* door = doorKeyDark.get();
  const Door* d = door ? door->GetComponent<Door>() : nullptr;
  return d && d->Lock;
}

}  // namespace duskhouse
