#include "enemies/DogGrandpa.h"

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/EnemyPattern.h"
#include "menus/VariblesGlobalText.h"
#include "nav/NavMeshAgent.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "state/Notice.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
// The doors are built on top of the enemies; until the door class is part of the build the
// dark-key door counts as open (said once at scene start).
#if __has_include("world/Door.h")
#include "world/Door.h"
#define DUSKHOUSE_HAVE_DOOR 1
#endif

namespace duskhouse {

using dh::GameObject;
using dh::Vec3;
using dh::World;

namespace {

// SetAnimate clears these; the stun's "die" is set but never cleared.
constexpr const char* kFlags[] = {"isIdle", "isWalking", "isWalking2", "isAttacking", "isEat"};
constexpr int kFlagCount = 5;
constexpr const char* kPointNames[] = {"DogPos0", "DogPos1", "DogPos2", "DogPos3"};

constexpr float kHardAngle = 240;
constexpr float kEasyAngle = 140;

}  // namespace

// Read back by routes and tests (the dog eating is state 5).
DH_REFLECT(DogGrandpa) {
  t.Field("State", &DogGrandpa::State).Field("TimerEat", &DogGrandpa::TimerEat);
  // Only the stun gun's bullet stuns: other enemies, walls and the player pass unreported.
  dh::Physics::ActsOnContactsWith(t, {EnemyPattern::kBulletTag});
}

void DogGrandpa::ResetStatics() {
  PositionGo = Vec3();
  PositionOld = Vec3();
}

void DogGrandpa::Start() {
  World& w = world();
  TimerEat = 0;
  Vec3* points[] = {&DogPos0, &DogPos1, &DogPos2, &DogPos3};
  GameObject* markers[4] = {};
  for (int i = 0; i < 4; ++i) {
    markers[i] = w.Find(kPointNames[i]);
    if (markers[i])
      *points[i] = markers[i]->transform().position();
    else
      EnemyPattern::ReportMissing("DogGrandpa",
                                  std::string("'") + kPointNames[i] + "' (a patrol point)");
  }

  doorKeyDark = w.Find("doorKeyDark");
  GrandPA = w.Find("GrandPA");
  sceneName = w.scenes().activeSceneName();
  StepSound = gameObject().GetComponent<dh::AudioSource>();
  Player = w.Find(EnemyPattern::kPlayer);
  CameraGrandMA = w.Find("CameraDogPA");
  navMeshAgent = gameObject().GetComponent<dh::NavMeshAgent>();
  animator_ = gameObject().GetComponentInChildren<dh::Animator>();
#ifdef DUSKHOUSE_HAVE_DOOR
  if (!doorKeyDark || !doorKeyDark->GetComponent<Door>())
    EnemyPattern::ReportMissing("DogGrandpa", "'doorKeyDark' with a Door; the door counts as open");
#else
  dh::Log::Error("DogGrandpa: this build has no door class; 'doorKeyDark' counts as open");
#endif
  if (!GrandPA) EnemyPattern::ReportMissing("DogGrandpa", "'GrandPA'");
  if (!Player) EnemyPattern::ReportMissing("DogGrandpa", "'FPSController'");
  if (!CameraGrandMA) EnemyPattern::ReportMissing("DogGrandpa", "'CameraDogPA'");
  if (!navMeshAgent)
    dh::Log::Error("DogGrandpa on '" + gameObject().name() +
                   "': no NavMeshAgent on its object; it cannot walk");
  SetSpeed(kStartSpeed);

  if (GrandPA) PositionGo = GrandPA->transform().position();
  HumanMaPos = transform().position();
  EnemyPattern::KeepCatchCamera(CameraGrandMA.get(), CameraGrandMApos, CameraGrandMArot);
  for (GameObject* m : markers)
    if (m) w.Destroy(m);

  // The meat is looked for hidden as well: the dog follows its position whether it lies in the
  // world or is hidden while the player holds it.
  gm_meat = w.FindIncludingInactive("gm_meat");
  if (!gm_meat) EnemyPattern::ReportMissing("DogGrandpa", "'gm_meat'");

  if (VariblesGlobal::GameMode == 2)
    AngleSee = kHardAngle;
  else if (VariblesGlobal::GameMode == 3)
    AngleSee = kEasyAngle;
}

void DogGrandpa::Update() {
  World& w = world();
  dh::Transform& me = transform();
  const float dt = w.time().deltaTime();
  GameObject* player = Player.get();

  // 1.-4. Pause, sight and its four-second memory: a stunned or eating dog sees nothing; a
  // seen player sets it running, and a catch starts with a growl.
  const EnemyPattern::Sighting sighting = EnemyPattern::Watch(
      w, gameObject(), navMeshAgent.get(), player,
      {AngleSee, kAllRound, kMemory, State != 2 && State != 5},
      {State, VariblesGlobal::DogSee, TimerSee, TimerSearch, PositionGo});
  if (sighting != EnemyPattern::Sighting::None) SetSpeed(kRunSpeed);
  if (sighting == EnemyPattern::Sighting::Caught)
    EnemyPattern::PlaySound(w, "sound/soundDogAttack");

  // 5. The state step.
  switch (State) {
    case 0:
      SetAnimate("isWalking");
      GoDefault();
      break;
    case 1:
      SetAnimate("isIdle");
      TimerSearch -= dt;
      if (TimerSearch <= 0) {
        GeneratePosition();
        State = 0;
      }
      break;
    case 2:
      TeleporteT(me.position());
      SetAnimate("die");
      TimerDie -= dt;
      if (TimerDie <= 0) State = 0;
      break;
    case 3:
      Attack(dt);
      break;
    case 4:
      AfterCatch(dt);
      break;
    case 5:
      Eat(dt);
      break;
    default:
      break;
  }

  // 6. Stuck detection.
  const Vec3 now = me.position();
  const auto still = EnemyPattern::StuckStep(PositionOld, now, State == 0, dt, TimerZastryala);
  if (still != EnemyPattern::Stillness::Moving) SetAnimate("isIdle");
  if (still == EnemyPattern::Stillness::GaveUp) GeneratePosition();
  PositionOld = now;

  // 7. The meat, after the state step: it overrides a stun at once.
  SmellMeat();
}

void DogGrandpa::Attack(float dt) {
  World& w = world();
  GameObject* camera = CameraGrandMA.get();
  EnemyPattern::HoldCaughtPlayer();
  VariblesGlobal::tCanvasBlood = 1;  // the dog's bite shows at once, not at the kick
  TeleporteT(transform().position());
  if (camera) camera->SetActive(true);
  TimerAttack -= dt;
  if (TimerAttack > 0) {
    SetAnimate("isAttacking");
    return;
  }

  // The kick: a fixed force, whatever the mode.
  EnemyPattern::DropHeldItem();
  EnemyPattern::KickCatchCamera(camera, kKickForce);
  TimerAttack = kAttackTime;
  State = 4;
  StateAD = 0;
  EnemyPattern::PlaySound(w, "sound/deadman");
  SetAnimate("isIdle");
}

void DogGrandpa::AfterCatch(float dt) {
  World& w = world();
  TimerAttackOfftime -= dt;
  EnemyPattern::AdStep(TimerAttackOfftime, StateAD);
  if (TimerAttackOfftime > 0) return;

  EnemyPattern::EndCatchView(w, CameraGrandMA.get(), CameraGrandMApos, CameraGrandMArot);
  TimerAttackOfftime = EnemyPattern::kAfterCatchTime;
  // Waiting with TimerSearch at 0 (the sighting cleared it): a new target on the next frame.
  State = 1;
  if (DoorLocked()) {
    // Caught before the dark-key door is open: the chapter starts again.
    UiElements::Show(w, "UI/PanelLoad", "PanelLoad");
    w.scenes().LoadScene("game2");
  } else {
    EnemyPattern::MovePlayerToSpawn(w, Player.get());
    TeleporteT(HumanMaPos);
  }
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
  SetSpeed(kRunSpeed);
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

void DogGrandpa::SetAnimate(const char* AnimT) {
  if (!animator_) animator_ = gameObject().GetComponentInChildren<dh::Animator>();
  const std::string_view a(AnimT);
  EnemyPattern::SetAnimate(animator_.get(), StepSound.get(), AnimT2, a, kFlags, kFlagCount,
                           a == "isWalking" || a == "isWalking2");
}

void DogGrandpa::GoDefault() {
  if (Vec3::Distance(transform().position(), PositionGo) > kArrival) {
    if (navMeshAgent) navMeshAgent->SetDestination(PositionGo);
    return;
  }
  State = 1;
  if (VariblesGlobal::game2_PosGrandPA != 0) {
    TimerSearch = kWaitTime;
    SetSpeed(kRunSpeed);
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

void DogGrandpa::TeleporteT(Vec3 PosTeleport) {
  EnemyPattern::TeleporteT(navMeshAgent.get(), transform(), PosTeleport);
}

void DogGrandpa::SetSpeed(float metresPerSecond) {
  if (navMeshAgent) navMeshAgent->speed = metresPerSecond;
}

bool DogGrandpa::DoorLocked() const {
#ifdef DUSKHOUSE_HAVE_DOOR
  GameObject* door = doorKeyDark.get();
  const Door* d = door ? door->GetComponent<Door>() : nullptr;
  return d && d->Lock;
#else
  return false;
#endif
}

void DogGrandpa::OnTriggerEnter(dh::Collider& other) {
  if (!other.gameObject().CompareTag(EnemyPattern::kBulletTag) || State == 3 || State == 4) return;
  TimerDie = kStunTime;
  State = 2;
}

}  // namespace duskhouse
