// Chapter 2: the broken ladder up to the bridge, mended with the hammer and the nails. It
// refuses (Text44) unless the hammer is in hand and the nails were picked up; mended, it
// gives way to the long ladder "ladderLong811u82" (hidden until then) with the completion
// chime. Hammer and nails stay as they are.
#pragma once

#include "core/Ref.h"
#include "world/ClickInteract.h"

namespace duskhouse {

class ladderBroken : public ClickInteract {
  DH_COMPONENT(ladderBroken, ClickInteract)
 public:
  static constexpr float kRadius = 5;

  ladderBroken();

  dh::Ref<dh::GameObject> ladderLong811u82;  // the mended long ladder

 private:
  void OnSceneStart() override;
  bool GateOpen() const override;
  void Action() override { TakeObject(); }
  void TakeObject();
};

}  // namespace duskhouse
