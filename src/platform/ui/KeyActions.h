// Keys (and a pad, which SdlInput turns into the same keys) for what a phone does with taps on
// the HUD: a tap key taps the world under a centre dot, other keys press named HUD buttons.
// Nothing changes for touch: the HUD stays as it is and the keys only press what it shows.
//
// Use: world.Install(std::make_unique<KeyActions>(setup)) once, after the EventSystem. Per
// frame it reads the Input in the pointer phase and adds its labels (the dot, the help) to the
// GuiBuffer in the render phase. The tap key's press becomes a touch at the screen's centre
// on the next frame and its release the frame after that: a short tap, which the world's tap test
// (press and release on one object, within its reach) takes as any other.
#pragma once

#include <string>
#include <vector>

#include "core/EngineSystem.h"
#include "core/Input.h"

namespace dh {

struct KeyActionsSetup {
  struct Binding {
    Key key = Key::Count;
    std::vector<std::string> buttons;  // object names; the first one shown and interactable is pressed
  };
  Key tapKey = Key::E;            // taps under the dot; Key::Count: none
  Key helpKey = Key::F1;          // shows and hides the help
  std::vector<Binding> bindings;  // checked in order
  std::vector<std::string> helpLines;  // UTF-8, each under GuiLabel's 127 bytes
  std::string dot = "+";          // what marks the screen's centre
};

class KeyActions : public EngineSystem {
 public:
  explicit KeyActions(KeyActionsSetup setup) : setup_(std::move(setup)) {}

  void PointerPhase(World& world) override;
  void Render(World& world) override;

  // Shown from the first use of the tap key or a pad on.
  bool dotShown() const { return dotShown_; }
  bool helpShown() const { return helpShown_; }

  static constexpr int kDotSize = 28;      // pixels
  static constexpr int kHelpFontSize = 22;  // pixels

 private:
  bool PressFirst(World& world, const std::vector<std::string>& names);

  KeyActionsSetup setup_;
  bool dotShown_ = false, helpShown_ = false;
  int tapTouch_ = -1;  // the touch fed for the tap key: it lifts on the next frame
};

}  // namespace dh
