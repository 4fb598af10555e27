// The settings panel ("UI/PanelSetup"): the look sensitivity with a step up and a step down,
// a close button and a main-menu button.
//
// The sensitivity moves in steps of 0.05 and is kept to hundredths (ties to even), so no
// sequence of presses leaves more than two decimals. The smallest value is 0.05. Above 2.0 a
// step up goes straight to 3.0 and stays there; steps down walk back from 3.0 by 0.05. Every
// step is saved at once (SaveLoadG), so it outlives the process.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Ref.h"

namespace dh {
class Text;
}  // namespace dh

namespace duskhouse {

class PanelSetup : public dh::Component {
  DH_COMPONENT(PanelSetup, dh::Component)
 public:
  static constexpr float kStep = 0.05f;
  static constexpr float kMin = 0.05f;
  static constexpr float kJumpAbove = 2.0f;  // a step up that passes this goes to kTop
  static constexpr float kTop = 3.0f;

  // Found inside the panel when it starts.
  dh::Ref<dh::Text> SensText;   // "TextSensitivity": the current value
  dh::Ref<dh::Text> SensTitle;  // "TextTitleSens": the caption over it
  std::string sceneName;        // the scene that was active when the panel started

  void Start() override;

  void SensPlus();
  void SensMinus();
  // Destroys the first object named "PanelSetup".
  void CloseSetup();
  // In the main menu only closes the panel; elsewhere puts up the loading panel and goes there.
  void ButtonMainMenu();

  // The value arithmetic, for the buttons and their tests.
  static float StepUp(float sensitivity);
  static float StepDown(float sensitivity);
  // To the nearest hundredth, ties to even.
  static float RoundToHundredths(float value);
  // Shortest plain decimal text that reads back as the same float: "0.4", "1.25", "3".
  static std::string SensitivityText(float value);

 private:
  void ShowValue();
};

}  // namespace duskhouse
