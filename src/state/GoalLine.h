// The chapter's goal in one line: put up once the opening is over (the chapter title's
// GoalCue asks for it), kept for kShowSeconds, and repeated in the settings panel (GoalText).
// It is a label of its own ("GoalLine", below the notice box), never a notice, so no notice
// of the game is pushed out for it.
#pragma once

#include "core/Component.h"

namespace duskhouse {

// On "UI/GoalLine": fills its text with the active chapter's goal and goes after kShowSeconds.
class GoalLine : public dh::Component {
  DH_COMPONENT(GoalLine, dh::Component)
 public:
  static constexpr const char* kResource = "UI/GoalLine";
  static constexpr const char* kName = "GoalLine";
  static constexpr float kShowSeconds = 6;  // game seconds on screen

  float TimeLeft = kShowSeconds;

  void Start() override;
  void Update() override;
};

// On a chapter title ("UI/Chapter1", "UI/Chapter2"): puts the goal line up when the title
// comes (once, however many titles there are).
class GoalCue : public dh::Component {
  DH_COMPONENT(GoalCue, dh::Component)
 public:
  void Start() override;
};

// On a text in the settings panel: the active chapter's goal, or nothing outside a chapter.
class GoalText : public dh::Component {
  DH_COMPONENT(GoalText, dh::Component)
 public:
  void Start() override;
};

}  // namespace duskhouse
