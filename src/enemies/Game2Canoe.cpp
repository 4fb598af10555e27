/*
 * Plays a timed camera shot: Start sends the agent to its mark and stores the look target's x and
 * y, then Update moves that stored point through three chained phases and turns the camera towards
 * it. Each phase opens the next by setting its state to 0, so the blocks in Update must stay in
 * this order.
 */
#include "enemies/Game2Canoe.h"

#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/CinemaShot.h"
#include "nav/NavMeshAgent.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::GameObject;

DH_REFLECT(Game2Canoe) {
  using namespace dh::lookup;
  t.Looks({Obj("SphereCanoe"), Obj("CameraCanoe"), Obj("CameraLookCanoe")});
  t.Field("navMeshAgent", &Game2Canoe::navMeshAgent)
      .Field("CameraCanoe", &Game2Canoe::CameraCanoe)
      .Field("CameraLookCanoe", &Game2Canoe::CameraLookCanoe)
      .Field("Timer1", &Game2Canoe::Timer1)
      .Field("Timer2", &Game2Canoe::Timer2)
      .Field("Timer3", &Game2Canoe::Timer3)
      .Field("CamX1", &Game2Canoe::CamX1)
      .Field("CamY1", &Game2Canoe::CamY1)
      .Field("State1", &Game2Canoe::State1)
      .Field("State2", &Game2Canoe::State2)
      .Field("State3", &Game2Canoe::State3);
}

void Game2Canoe::Start() {
  dh::World& w = world();
  if (VariblesGlobal::game2_Final != 0) {
    w.Destroy(&gameObject());
    return;
  }
  navMeshAgent = gameObject().GetComponent<dh::NavMeshAgent>();
  GameObject* mark = w.Find("SphereCanoe");
  if (mark && navMeshAgent) navMeshAgent->SetDestination(mark->transform().position());
  CameraCanoe = w.Find("CameraCanoe");
  CameraLookCanoe = w.Find("CameraLookCanoe");
  // The sweeps add to these stored values, so they start from where the scene placed the target.
  if (GameObject* look = CameraLookCanoe.get()) {
    CamX1 = look->transform().position().x;
    CamY1 = look->transform().position().y;
  }
  if (!mark || !navMeshAgent || !CameraCanoe || !CameraLookCanoe)
    dh::Log::Error("Game2Canoe on '" + gameObject().name() +
                   "': the scene lacks its agent, 'SphereCanoe', 'CameraCanoe' or "
                   "'CameraLookCanoe'; that part of the shot is skipped");
}

void Game2Canoe::Update() {
  // Start returns before any set-up when it destroys the object, so a frame that still arrives
  // must not run the shot.
  if (gameObject().destroying()) return;
  const float dt = world().time().deltaTime();
  GameObject* look = CameraLookCanoe.get();
  auto placeLook = [&] {
    if (!look) return;
    // Only x and y are driven; z is read back each frame and kept.
    const float z = look->transform().position().z;
    look->transform().SetPosition({CamX1, CamY1, z});
  };

  if (State1 == 0) {
    Timer1 -= dt;
    if (Timer1 > 0) {
      CamX1 += kOutX * dt;
      CamY1 += kOutY * dt;
      placeLook();
    } else {
      // The hold below starts in this same frame, so this dt is also taken from Timer2.
      State1 = 1;
      State2 = 0;
    }
  }
  if (State2 == 0) {
    Timer2 -= dt;
    if (Timer2 < 0) {
      State2 = 1;
      State3 = 0;
    }
  }
  // State3 stays 0 for good; once Timer3 runs out the target rests, about 16 m short of its
  // starting x (-160 + 144) and 2 m lower (4 - 6).
  if (State3 == 0) {
    Timer3 -= dt;
    if (Timer3 > 0) {
      CamX1 += kBackX * dt;
      CamY1 += kBackY * dt;
      placeLook();
    }
  }
  // Runs after the sweeps so that the camera aims at this frame's position.
  if (GameObject* camera = CameraCanoe.get()) CinemaShot::LookAt(camera->transform(), look);
}

}  // namespace duskhouse
