/*
 * Starts the walker once and then, each frame, moves the look target and turns the walk camera to
 * it. State1 and State2 split Update into a timed sweep and the follow of the police car. Missing
 * objects are logged in Start and tested again at each use, so the rest of the shot still plays.
 */
#include "enemies/game2WalkFinish.h"

#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/CinemaShot.h"
#include "nav/NavMeshAgent.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::GameObject;

DH_REFLECT(game2WalkFinish) {
  using namespace dh::lookup;
  // SceneLookupChecker reports names listed here that a scene lacks, so the list must keep pace
  // with the Find calls in Start.
  t.Looks({Obj("SphereWalk"), Obj("CameraLookWalk"), Obj("CameraWalk"), Obj("CopCar")});
  t.Field("navMeshAgent", &game2WalkFinish::navMeshAgent)
      .Field("CameraLookWalk", &game2WalkFinish::CameraLookWalk)
      .Field("CameraWalk", &game2WalkFinish::CameraWalk)
      .Field("CopCar", &game2WalkFinish::CopCar)
      .Field("Timer1", &game2WalkFinish::Timer1)
      .Field("CamX1", &game2WalkFinish::CamX1)
      .Field("CamY1", &game2WalkFinish::CamY1)
      .Field("State1", &game2WalkFinish::State1)
      .Field("State2", &game2WalkFinish::State2);
}

void game2WalkFinish::Start() {
  dh::World& w = world();
  // Leaves before any lookup, so the references stay empty; Update stops at its destroying() test.
  if (VariblesGlobal::game2_Final != 1) {
    w.Destroy(&gameObject());
    return;
  }
  navMeshAgent = gameObject().GetComponent<dh::NavMeshAgent>();
  GameObject* mark = w.Find("SphereWalk");
  if (mark && navMeshAgent) navMeshAgent->SetDestination(mark->transform().position());
  CameraLookWalk = w.Find("CameraLookWalk");
  CameraWalk = w.Find("CameraWalk");
  CopCar = w.Find("CopCar");
  if (GameObject* look = CameraLookWalk.get()) {
    CamX1 = look->transform().position().x;
    CamY1 = look->transform().position().y;
  }
  if (!mark || !navMeshAgent || !CameraLookWalk || !CameraWalk || !CopCar)
    dh::Log::Error("game2WalkFinish on '" + gameObject().name() +
                   "': the scene lacks its agent, 'SphereWalk', 'CameraLookWalk', 'CameraWalk' "
                   "or 'CopCar'; that part of the shot is skipped");
}

void game2WalkFinish::Update() {
  if (gameObject().destroying()) return;
  const float dt = world().time().deltaTime();
  GameObject* look = CameraLookWalk.get();

  if (State1 == 0) {
    Timer1 -= dt;
    if (Timer1 > 0) {
      // Over the 2 s this comes to about -60 m in x and +2 m in y; z is read back from the target.
      CamX1 += kSweepX * dt;
      CamY1 += kSweepY * dt;
      if (look) {
        const float z = look->transform().position().z;
        look->transform().SetPosition({CamX1, CamY1, z});
      }
    } else {
      State1 = 1;
      // Read just below, so the target jumps to the car in the same frame; without a car it stays
      // where the sweep left it.
      State2 = 0;
    }
  }
  if (State2 == 0 && look)
    if (GameObject* car = CopCar.get()) look->transform().SetPosition(car->transform().position());
  if (GameObject* camera = CameraWalk.get()) CinemaShot::LookAt(camera->transform(), look);
}

}  // namespace duskhouse
