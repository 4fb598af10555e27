// The victory driver of the car ending ("final"): the car "BMWX54" drives in and reaches this
// volume. Its arrival puts up the first victory panel and lets the engine die away (one
// volume unit per second); 5 seconds later the caption picture goes and the second panel,
// with the finish screen's buttons, comes up.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace dh {
class AudioSource;
}  // namespace dh

namespace duskhouse {

class trigger : public dh::Component {
  DH_COMPONENT(trigger, Component)
 public:
  dh::Ref<dh::GameObject> Panel;      // "Panel": first victory panel
  dh::Ref<dh::GameObject> Panel2;     // "Panel2": second panel, shown later
  dh::Ref<dh::GameObject> ImageText;  // "ImageText", removed when the second panel comes up
  float Timer2 = 5;                   // seconds from arrival to the second panel
  int State1 = 0;                     // 1 once the second panel is up
  int State2 = 0;                     // 1 after the arrival
  dh::Ref<dh::AudioSource> Engine;    // the engine sound on "BMWX54"

  void Start() override;
  void Update() override;
  // The arriving object is told by its name for a collision and by its tag for the volume.
  void OnCollisionEnter(const dh::Collision& collision) override;
  void OnTriggerEnter(dh::Collider& other) override;

 private:
  void Arrived();
};

}  // namespace duskhouse
