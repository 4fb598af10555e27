#include "enemies/HumanMa.h"

#include <string>

#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/EnemyFamily.h"
#include "physics/Physics.h"
#include "state/Noise.h"

namespace duskhouse {

using dh::GameObject;
using dh::Vec3;
using dh::World;

namespace {

// Patrol targets by scene: the object's position at the moment of choice. The first is where
// she heads when the scene starts.
constexpr const char* kGamePatrol[] = {"table45", "ChairMainRoom", "pumpkin371", "kitchenFridge",
                                       "sideTable_4"};
constexpr const char* kGame2Patrol[] = {"campfireStones", "treeStump1", "Stairs758", "treeStump2"};
constexpr const char* kGameFirst = "table45";
constexpr const char* kGame2First = "Stairs758";

}  // namespace

DH_REFLECT(HumanMa) {
  using namespace dh::lookup;
  // Every catch needs the player, the catch camera, the spawn point to put him back at and
  // the HUD's catch counter. Sight is a cast that has to hit the player's head; a bullet hit is
  // told by its tag. Her patrol targets are by chapter; the first is where she heads at the
  // start.
  t.Looks({
      Obj(EnemyPattern::kPlayer), Tag(EnemyPattern::kPlayerHeadTag),
      Optional(Tag(EnemyPattern::kBulletTag)), Obj("CameraGrandMA"),
      Obj(EnemyPattern::kSpawnPoint), Obj(EnemyPattern::kDeathText), Res("sound/kickSound"),
      Res("sound/deadman"), Res("soundHuman/SoundGrannyLaught2"), Scene("badend"),
      InScene("game", Obj("table45")), InScene("game", Obj("ChairMainRoom")),
      InScene("game", Obj("pumpkin371")), InScene("game", Obj("kitchenFridge")),
      InScene("game", Obj("sideTable_4")), InScene("game2", Obj("campfireStones")),
      InScene("game2", Obj("treeStump1")), InScene("game2", Obj("Stairs758")),
      InScene("game2", Obj("treeStump2"))});
  t.StaticReset(&HumanMa::ResetStatics);
  // Who comes to a noise: only the granny. Another listener is one more line in its own
  // class's block.
  Noise::Listen(&HumanMa::HearNoise);
  // Read back by routes and tests (3 catching, 4 the after-catch view).
  t.Field("State", &HumanMa::State);
  // Only the stun gun's bullet stuns: other enemies, walls and the player pass unreported.
  dh::Physics::ActsOnContactsWith(t, {EnemyPattern::kBulletTag});
}

HumanMa::HumanMa()
    : EnemyPattern(EnemyFamily::Granny, {&PositionGo, &PositionOld, &CameraGrandMA,
                                         &CameraGrandMApos, &CameraGrandMArot, &HumanMaPos}) {}

void HumanMa::ResetStatics() {
  PositionGo = Vec3();
  PositionOld = Vec3();
}

void HumanMa::HearNoise(Vec3 at) { PositionGo = at; }

void HumanMa::OnSceneStart() {
  World& w = world();
  const char* first =
      sceneName == "game" ? kGameFirst : (sceneName == "game2" ? kGame2First : nullptr);
  if (first)
    if (GameObject* target = w.Find(first)) PositionGo = target->transform().position();
  // A patrol target the scene lacks is skipped whenever it is drawn; say so once.
  if (sceneName == "game")
    for (const char* name : kGamePatrol)
      if (!w.Find(name)) ReportMissing(std::string("'") + name + "' (a patrol target)");
  if (sceneName == "game2")
    for (const char* name : kGame2Patrol)
      if (!w.Find(name)) ReportMissing(std::string("'") + name + "' (a patrol target)");
  HumanMaPos = transform().position();
  SetAnimate("walk");
}

// A draw may repeat the current target; she is then already within 2 m of it and searches again. A
// target that is not found leaves PositionGo as it was.
void HumanMa::GeneratePosition() {
  SetAnimate("walk");
  const char* target = nullptr;
  // The Range bounds are the list lengths written out, so a new patrol entry also needs a higher
  // bound.
  if (sceneName == "game")
    target = kGamePatrol[world().random().Range(0, 5)];
  else if (sceneName == "game2")
    target = kGame2Patrol[world().random().Range(0, 4)];
  if (!target) return;
  if (GameObject* go = world().Find(target)) PositionGo = go->transform().position();
}

}  // namespace duskhouse
