// The picture brightness of the settings panel: a slider of kSteps steps from dark to bright
// beside a calibration picture (a dark mark on black that should be just visible), kept in
// the preferences under kPrefsKey and handed to the engine (Application::SetBrightness) at
// start-up and on every change. The middle step leaves the picture as it is drawn.
#pragma once

#include <string_view>

#include "core/Component.h"

namespace dh {
class World;
}  // namespace dh

namespace duskhouse {

class BrightnessSetting : public dh::Component {
  DH_COMPONENT(BrightnessSetting, dh::Component)
 public:
  static constexpr const char* kPrefsKey = "Brightness";
  static constexpr int kSteps = 20;            // slider steps, 0 .. kSteps
  static constexpr int kDefaultStep = kSteps / 2;

  void Start() override;
  // Bound to the slider's onValueChanged (the step as text).
  void SetBrightness(std::string_view step);

  // Reads the saved step into the engine (a bad or missing value: the default).
  static void Load(dh::World& world);
  static float StepToBrightness(int step);
};

}  // namespace duskhouse
