// An opening walk: the object (with its NavMeshAgent) walks to "benchCushion782q1" under the
// blood overlay and the black letterbox "UI/CanvasBlack"; within 2 m of the bench it takes both
// away and removes itself. An agent that never gets that close leaves both overlays up.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"
#include "math/Vec.h"

namespace dh {
class NavMeshAgent;
}  // namespace dh

namespace duskhouse {

class PromoStart : public dh::Component {
  DH_COMPONENT(PromoStart, Component)
 public:
  static constexpr float kArrival = 2.0f;  // metres from the bench
  static constexpr const char* kBench = "benchCushion782q1";

  dh::Ref<dh::NavMeshAgent> navMeshAgent;
  dh::Vec3 toPos;                        // the walk target
  dh::Ref<dh::GameObject> mCanvasBlack;  // the letterbox it put up

  void Start() override;
  void Update() override;

 private:
  bool hasTarget_ = false;  // the bench was found
};

}  // namespace duskhouse
