#include "enemies/HumanMa.h"

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/EnemyPattern.h"
#include "nav/NavMeshAgent.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "services/ADSS.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::GameObject;
using dh::Vec3;
using dh::World;

namespace {

constexpr const char* kFlags[] = {"die", "search", "idle", "attack", "walk"};
constexpr int kFlagCount = 5;

// Patrol targets by scene: the object's position at the moment of choice. The first is where
// she heads when the scene starts.
constexpr const char* kGamePatrol[] = {"table45", "ChairMainRoom", "pumpkin371", "kitchenFridge",
                                       "sideTable_4"};
constexpr const char* kGame2Patrol[] = {"campfireStones", "treeStump1", "Stairs758", "treeStump2"};
constexpr const char* kGameFirst = "table45";
constexpr const char* kGame2First = "Stairs758";

constexpr float kHardAngle = 160, kHardSpeed = 3.5f;
constexpr float kEasyAngle = 90, kEasySpeed = 1.8f;

}  // namespace

// Read back by routes and tests (3 catching, 4 the after-catch view).
DH_REFLECT(HumanMa) {
  t.Field("State", &HumanMa::State);
  // Only the stun gun's bullet stuns: other enemies, walls and the player pass unreported.
  dh::Physics::ActsOnContactsWith(t, {EnemyPattern::kBulletTag});
}

void HumanMa::ResetStatics() {
  PositionGo = Vec3();
  PositionOld = Vec3();
}

void HumanMa::Start() {
  World& w = world();
  sceneName = w.scenes().activeSceneName();
  StepSound = gameObject().GetComponent<dh::AudioSource>();
  Player = w.Find(EnemyPattern::kPlayer);
  CameraGrandMA = w.Find("CameraGrandMA");
  navMeshAgent = gameObject().GetComponent<dh::NavMeshAgent>();
  animator_ = gameObject().GetComponentInChildren<dh::Animator>();
  if (!Player) EnemyPattern::ReportMissing("HumanMa", "'FPSController'");
  if (!CameraGrandMA) EnemyPattern::ReportMissing("HumanMa", "'CameraGrandMA'");
  if (!navMeshAgent)
    dh::Log::Error("HumanMa on '" + gameObject().name() +
                   "': no NavMeshAgent on her object; she cannot walk");

  const char* first =
      sceneName == "game" ? kGameFirst : (sceneName == "game2" ? kGame2First : nullptr);
  if (first)
    if (GameObject* target = w.Find(first)) PositionGo = target->transform().position();
  // A patrol target the scene lacks is skipped whenever it is drawn; say so once.
  if (sceneName == "game")
    for (const char* name : kGamePatrol)
      if (!w.Find(name))
        EnemyPattern::ReportMissing("HumanMa", std::string("'") + name + "' (a patrol target)");
  if (sceneName == "game2")
    for (const char* name : kGame2Patrol)
      if (!w.Find(name))
        EnemyPattern::ReportMissing("HumanMa", std::string("'") + name + "' (a patrol target)");
  HumanMaPos = transform().position();
  SetAnimate("walk");
  EnemyPattern::KeepCatchCamera(CameraGrandMA.get(), CameraGrandMApos, CameraGrandMArot);

  if (VariblesGlobal::GameMode == 3) {
    AngleSee = kEasyAngle;
    if (navMeshAgent) navMeshAgent->speed = kEasySpeed;
  } else if (VariblesGlobal::GameMode == 2) {
    AngleSee = kHardAngle;
    if (navMeshAgent) navMeshAgent->speed = kHardSpeed;
  }
}

void HumanMa::Update() {
  World& w = world();
  dh::Transform& me = transform();
  const float dt = w.time().deltaTime();
  GameObject* player = Player.get();

  // 1.-5. Pause, sight (a sighting within 2 m is a catch) and her one-second memory.
  EnemyPattern::Watch(w, gameObject(), navMeshAgent.get(), player,
                      {AngleSee, kAllRound, kMemory, State != 2},
                      {State, VariblesGlobal::MaSee, TimerSee, TimerSearch, PositionGo});

  // 6. The state step.
  switch (State) {
    case 0:
      SetAnimate("walk");
      GoDefault();
      break;
    case 1:
      SetAnimate("search");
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
    default:
      break;
  }

  // 7. Stuck detection: six seconds of standing still while walking give up the target.
  const Vec3 now = me.position();
  const auto still = EnemyPattern::StuckStep(PositionOld, now, State == 0, dt, TimerZastryala);
  if (still != EnemyPattern::Stillness::Moving) SetAnimate("idle");
  if (still == EnemyPattern::Stillness::GaveUp) GeneratePosition();
  PositionOld = now;
}

void HumanMa::Attack(float dt) {
  World& w = world();
  GameObject* camera = CameraGrandMA.get();
  EnemyPattern::HoldCaughtPlayer();
  TeleporteT(transform().position());
  if (camera) camera->SetActive(true);
  SetAnimate("attack");
  TimerAttack -= dt;
  if (TimerAttack > 0) return;

  // The kick.
  EnemyPattern::DropHeldItem();
  VariblesGlobal::tCanvasBlood = 1;
  EnemyPattern::KickCatchCamera(camera, VariblesGlobal::SpeedKick);
  TimerAttack = kAttackTime;
  State = 4;
  StateAD = 0;
  EnemyPattern::PlaySound(w, "sound/kickSound");
  EnemyPattern::PlaySound(w, "sound/deadman");
  if (w.random().Range(0, 3) == 0) EnemyPattern::PlaySound(w, "soundHuman/SoundGrannyLaught2");
}

void HumanMa::AfterCatch(float dt) {
  World& w = world();
  TimerAttackOfftime -= dt;
  EnemyPattern::AdStep(TimerAttackOfftime, StateAD);
  if (TimerAttackOfftime > 0) return;

  // The respawn.
  dh::Log::Game("DEF");
  ADSS::Ins(w)->ShowCustomAd();
  EnemyPattern::EndCatchView(w, CameraGrandMA.get(), CameraGrandMApos, CameraGrandMArot);
  TimerAttackOfftime = EnemyPattern::kAfterCatchTime;
  State = 0;
  EnemyPattern::MovePlayerToSpawn(w, Player.get());
  TeleporteT(HumanMaPos);
  if (VariblesGlobal::GameMode == 2) {
    VariblesGlobal::BadEndNumber = 0;
    w.scenes().LoadScene("badend");
  }
}

void HumanMa::SetAnimate(const char* AnimT) {
  if (!animator_) animator_ = gameObject().GetComponentInChildren<dh::Animator>();
  EnemyPattern::SetAnimate(animator_.get(), StepSound.get(), AnimT2, AnimT, kFlags, kFlagCount,
                           std::string_view(AnimT) == "walk");
}

void HumanMa::GoDefault() {
  if (Vec3::Distance(transform().position(), PositionGo) > kArrival) {
    if (navMeshAgent) navMeshAgent->SetDestination(PositionGo);
  } else {
    State = 1;
    TimerSearch = kSearchTime;
  }
}

void HumanMa::GeneratePosition() {
  SetAnimate("walk");
  const char* target = nullptr;
  if (sceneName == "game")
    target = kGamePatrol[world().random().Range(0, 5)];
  else if (sceneName == "game2")
    target = kGame2Patrol[world().random().Range(0, 4)];
  if (!target) return;
  if (GameObject* go = world().Find(target)) PositionGo = go->transform().position();
}

void HumanMa::TeleporteT(Vec3 PosTeleport) {
  EnemyPattern::TeleporteT(navMeshAgent.get(), transform(), PosTeleport);
}

void HumanMa::OnTriggerEnter(dh::Collider& other) {
  if (!other.gameObject().CompareTag(EnemyPattern::kBulletTag) || State == 3 || State == 4) return;
  TimerDie = kStunTime;
  State = 2;
}

}  // namespace duskhouse
