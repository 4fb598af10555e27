// The old radio in the loft. It plays from the start, silently; each tap turns it up or down
// again. The first tap ever (per save record) earns the radio achievement and saves it.
#pragma once

#include "core/Ref.h"
#include "world/ClickInteract.h"

namespace dh {
class AudioSource;
}  // namespace dh

namespace duskhouse {

class RadioAchiv : public ClickInteract {
  DH_COMPONENT(RadioAchiv, ClickInteract)
 public:
  static constexpr float kRadius = 3;

  RadioAchiv() : ClickInteract({kRadius, nullptr, nullptr, false}) {}

  dh::Ref<dh::AudioSource> AudioSource1;  // the radio's own sound

 private:
  void OnSceneStart() override;
  void Action() override { TakeObject(); }
  void TakeObject();
};

}  // namespace duskhouse
