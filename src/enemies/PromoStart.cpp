/*
 * Sends the object to the bench once, puts up the two overlays and then only measures the distance
 * each frame until it can clear them. Start must find the bench for Update to do anything;
 * hasTarget_ carries that from one to the other.
 */
#include "enemies/PromoStart.h"

#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "nav/NavMeshAgent.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

DH_REFLECT(PromoStart) {
  using namespace dh::lookup;
  // Chapter 1's opening: the walk to the bench under the letterbox.
  t.Looks({Obj(kBench), Res("UI/CanvasBlack"), Obj(UiElements::kCanvas)});
  t.Field("navMeshAgent", &PromoStart::navMeshAgent)
      .Field("toPos", &PromoStart::toPos)
      .Field("mCanvasBlack", &PromoStart::mCanvasBlack);
}

void PromoStart::Start() {
  dh::World& w = world();
  navMeshAgent = gameObject().GetComponent<dh::NavMeshAgent>();
  dh::GameObject* bench = w.Find(kBench);
  if (bench) {
    toPos = bench->transform().position();
    // Set without asking for an agent: the distance is what ends the walk, whatever moves the
    // object.
    hasTarget_ = true;
    if (dh::NavMeshAgent* agent = navMeshAgent.get()) agent->SetDestination(toPos);
  }
  if (!bench || !navMeshAgent)
    dh::Log::Error("PromoStart on '" + gameObject().name() +
                   (bench ? "': no NavMeshAgent on its object"
                          : "': the scene has no active 'benchCushion782q1'") +
                   "; the opening overlays stay up");
  VariblesGlobal::tCanvasBlood = 1;
  mCanvasBlack = UiElements::Show(w, "UI/CanvasBlack", "CanvasBlack");
}

void PromoStart::Update() {
  // Without a bench the walk has no end: toPos is not a place in the scene.
  if (!hasTarget_ || gameObject().destroying()) return;
  // Height counts in this distance: 1.5 m across and 1.5 m up is 2.12 m, not yet there.
  if (dh::Vec3::Distance(transform().position(), toPos) > kArrival) return;
  VariblesGlobal::tCanvasBlood = 0;
  if (dh::GameObject* overlay = mCanvasBlack.get()) world().Destroy(overlay);
  world().Destroy(&gameObject());
}

}  // namespace duskhouse
