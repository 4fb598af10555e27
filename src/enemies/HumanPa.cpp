#include "enemies/HumanPa.h"

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/EnemyPattern.h"
#include "nav/NavMeshAgent.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::GameObject;
using dh::Vec3;
using dh::World;

namespace {

constexpr const char* kFlags[] = {"die", "search", "idle", "attack", "walk"};
constexpr int kFlagCount = 5;
constexpr const char* kPost = "PosGrandPA";

constexpr float kHardAngle = 180, kHardSpeed = 3.8f;
constexpr float kEasyAngle = 100, kEasySpeed = 2.0f;

}  // namespace

// Read back by routes and tests (3 catching, 4 the after-catch view).
DH_REFLECT(HumanPa) {
  t.Field("State", &HumanPa::State);
  // Only the stun gun's bullet stuns: other enemies, walls and the player pass unreported.
  dh::Physics::ActsOnContactsWith(t, {EnemyPattern::kBulletTag});
}

void HumanPa::ResetStatics() {
  PositionGo = Vec3();
  PositionOld = Vec3();
  CameraPosition = true;
  State2 = 0;
}

void HumanPa::Start() {
  World& w = world();
  sceneName = w.scenes().activeSceneName();
  StepSound = gameObject().GetComponent<dh::AudioSource>();
  Player = w.Find(EnemyPattern::kPlayer);
  CameraGrandPA = w.Find("CameraGrandPA");
  navMeshAgent = gameObject().GetComponent<dh::NavMeshAgent>();
  animator_ = gameObject().GetComponentInChildren<dh::Animator>();
  if (!Player) EnemyPattern::ReportMissing("HumanPa", "'FPSController'");
  if (!CameraGrandPA) EnemyPattern::ReportMissing("HumanPa", "'CameraGrandPA'");
  if (!navMeshAgent)
    dh::Log::Error("HumanPa on '" + gameObject().name() +
                   "': no NavMeshAgent on his object; he cannot walk");

  // Without a post marker he guards the place he starts at.
  GameObject* post = w.Find(kPost);
  const Vec3 at = post ? post->transform().position() : transform().position();
  if (!post)
    EnemyPattern::ReportMissing("HumanPa", "'PosGrandPA' (his post); he guards where he stands");
  PositionGo = at;
  DefaultPosition = at;
  HumanPAPos = at;

  SetAnimate("idle");
  EnemyPattern::KeepCatchCamera(CameraGrandPA.get(), CameraGrandPApos, CameraGrandPArot);
  if (post) w.Destroy(post);

  if (VariblesGlobal::GameMode == 3) {
    AngleSee = kEasyAngle;
    if (navMeshAgent) navMeshAgent->speed = kEasySpeed;
  } else if (VariblesGlobal::GameMode == 2) {
    AngleSee = kHardAngle;
    if (navMeshAgent) navMeshAgent->speed = kHardSpeed;
  }
}

void HumanPa::Update() {
  World& w = world();
  dh::Transform& me = transform();
  const float dt = w.time().deltaTime();
  GameObject* player = Player.get();

  // 1. Pause, sight and memory, as the granny's.
  EnemyPattern::Watch(w, gameObject(), navMeshAgent.get(), player,
                      {AngleSee, kAllRound, kMemory, State != 2},
                      {State, VariblesGlobal::PaSee, TimerSee, TimerSearch, PositionGo});

  // 2. The alarm of a camera zone is taken in every state; it only sets the target.
  if (State2 == 1) {
    State2 = 0;
    if (player) PositionGo = player->transform().position();
  }

  // 3. The state step.
  switch (State) {
    case 0:
      if (Vec3::Distance(me.position(), DefaultPosition) <= kAtPost) {
        CameraPosition = true;
        SetAnimate("idle");
      } else {
        CameraPosition = false;
      }
      GoDefault();
      break;
    case 1:
      SetAnimate("search");
      TimerSearch -= dt;
      if (TimerSearch <= 0) {
        State = 0;
        PositionGo = DefaultPosition;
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

  // 4. Stuck detection: he gives up the target and heads for the post.
  const Vec3 now = me.position();
  const auto still = EnemyPattern::StuckStep(PositionOld, now, State == 0, dt, TimerZastryala);
  if (still != EnemyPattern::Stillness::Moving) SetAnimate("idle");
  if (still == EnemyPattern::Stillness::GaveUp) PositionGo = DefaultPosition;
  PositionOld = now;
}

void HumanPa::Attack(float dt) {
  World& w = world();
  GameObject* camera = CameraGrandPA.get();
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
  switch (w.random().Range(0, 4)) {
    case 0:
      EnemyPattern::PlaySound(w, "soundHuman/SoundGrandpaLaught1");
      break;
    case 1:
      EnemyPattern::PlaySound(w, "soundHuman/SoundGrannyLaught1");
      break;
    default:
      break;
  }
}

void HumanPa::AfterCatch(float dt) {
  World& w = world();
  TimerAttackOfftime -= dt;
  EnemyPattern::AdStep(TimerAttackOfftime, StateAD);
  if (TimerAttackOfftime > 0) return;

  // The respawn: unlike hers, no log line and no ad request.
  EnemyPattern::EndCatchView(w, CameraGrandPA.get(), CameraGrandPApos, CameraGrandPArot);
  TimerAttackOfftime = EnemyPattern::kAfterCatchTime;
  State = 0;
  EnemyPattern::MovePlayerToSpawn(w, Player.get());
  TeleporteT(HumanPAPos);
  if (VariblesGlobal::GameMode == 2) {
    VariblesGlobal::BadEndNumber = 1;
    w.scenes().LoadScene("badend");
  }
}

void HumanPa::SetAnimate(const char* AnimT) {
  if (!animator_) animator_ = gameObject().GetComponentInChildren<dh::Animator>();
  EnemyPattern::SetAnimate(animator_.get(), StepSound.get(), AnimT2, AnimT, kFlags, kFlagCount,
                           std::string_view(AnimT) == "walk");
}

void HumanPa::GoDefault() {
  if (Vec3::Distance(transform().position(), PositionGo) > kArrival) {
    SetAnimate("walk");
  } else if (CameraPosition) {
    PositionGo = DefaultPosition;
  } else {
    State = 1;
    TimerSearch = kSearchTime;
  }
  if (navMeshAgent) navMeshAgent->SetDestination(PositionGo);
}

void HumanPa::TeleporteT(Vec3 PosTeleport) {
  EnemyPattern::TeleporteT(navMeshAgent.get(), transform(), PosTeleport);
}

void HumanPa::OnTriggerEnter(dh::Collider& other) {
  if (!other.gameObject().CompareTag(EnemyPattern::kBulletTag) || State == 3 || State == 4) return;
  TimerDie = kStunTime;
  State = 2;
}

}  // namespace duskhouse
