// A chest panel that closes itself: its slider drains at `valueReduceRate` units per second
// and 5 seconds after the panel started it runs `ue`, then `act`, and destroys the panel.
// The chest button (BtnClick) does nothing; CloseThis may also be bound to a close button.
// Whichever comes first, the panel closes once: a later close (the timer after a tap, a
// second tap in the same frame) finds it already closed.
#pragma once

#include <functional>

#include "core/Component.h"
#include "core/FieldTypes.h"
#include "core/Ref.h"

namespace dh {
class Slider;
}  // namespace dh

namespace duskhouse {

class BaoXiangClick : public dh::Component {
  DH_COMPONENT(BaoXiangClick, dh::Component)
 public:
  static constexpr float kAutoCloseSeconds = 5.0f;

  dh::Ref<dh::Slider> m_slider;  // set in the scene
  float valueReduceRate = 0.5f;  // slider units per second
  dh::EventList ue;              // set in the scene
  std::function<void()> act;     // set by whoever opens the panel
  float noClickTime = 0;         // seconds since the panel started
  bool autoClose = false;        // set when the panel starts

  void Start() override;
  void Update() override;

  void CloseThis();
  void BtnClick();

  bool closed() const { return closed_; }

 private:
  bool closed_ = false;
};

}  // namespace duskhouse
