// The game-mode choice (scene "pregame"): four check boxes (objects "Ghost", "Easy", "Classic",
// "Hard"), a description of the chosen mode and the start button.
//
// Every visit starts in Classic (VariblesGlobal::GameMode 1), whatever an earlier visit chose;
// the scene should show the Classic box ticked to match. StartGame puts up the loading panel
// and, on the component's next update, loads the chapter choice "chapters".
#pragma once

#include <string_view>

#include "core/Component.h"
#include "core/FieldTypes.h"

namespace duskhouse {

class pregame : public dh::Component {
  DH_COMPONENT(pregame, dh::Component)
 public:
  dh::Picture ImgCheck;    // set in the scene: the ticked box
  dh::Picture ImgUnCheck;  // set in the scene: the empty box
  bool ClickStart = false;

  void Start() override;
  void Update() override;

  void SelectGhost();    // mode 0
  void SelectClassic();  // mode 1
  void SelectHard();     // mode 2
  void SelectEasy();     // mode 3
  // Unticks the four boxes, then ticks the one on the object named `CheckName`.
  void AllUnCheck(std::string_view CheckName);
  void StartGame();

 private:
  void Select(const char* box, int mode, const char* description);
  void SetBox(std::string_view name, const dh::Picture& picture);

  bool loadIssued_ = false;
};

}  // namespace duskhouse
