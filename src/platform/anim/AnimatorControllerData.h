// An animator's state machine as data: parameters, clips, states and transitions.
//
//   {
//     "parameters": [{"name": "walk", "type": "bool", "default": false},
//                    {"name": "speed", "type": "float", "default": 1},
//                    {"name": "hits", "type": "int"}, {"name": "kick", "type": "trigger"}],
//     "clips": {"Walk": {...}, "Idle": {...}},             // see AnimationClip.h
//     "states": [{"name": "idle", "clip": "Idle"},
//                {"name": "walk", "clip": "Walk", "speed": 1.2, "speedParameter": "speed"},
//                {"name": "pause", "length": 0.5}],        // no clip: a timed empty state
//     "defaultState": "idle",                              // default: the first state
//     "anyStateTransitions": [{"to": "walk", "conditions": [["walk", "if"]], "duration": 0.2}],
//     "transitions": [{"from": "walk", "to": "idle", "conditions": [["walk", "ifNot"]]},
//                     {"from": "kickState", "to": "idle", "exitTime": 1.0}]
//   }
//
// A state's "loop" overrides its clip's. Conditions are [parameter, mode] or
// [parameter, mode, threshold], with modes "if" / "ifNot" (bools and triggers), "greater" /
// "less" (floats and ints), "equals" / "notEqual" (ints). A transition with "exitTime" (a
// normalized time of its source state) waits for it: below 1 it is tested each time a loop
// passes that point, from 1 on once the state has run that long. "duration" is the cross-fade
// in seconds (0: instant), "offset" the normalized time the destination starts at.
// "canTransitionToSelf" (any-state transitions, default false) lets one restart the current
// state. Any-state transitions are tried first, then the current state's, in file order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "anim/AnimationClip.h"

namespace dh {

enum class ParamType : unsigned char { Bool, Float, Int, Trigger };

struct ParamDef {
  std::string name;
  ParamType type = ParamType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode : unsigned char { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
  int param = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct TransitionDef {
  int from = -1;  // -1: any state
  int to = -1;
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;  // seconds
  float offset = 0;    // normalized start in the destination
  bool canTransitionToSelf = false;
};

struct StateDef {
  std::string name;
  int clip = -1;  // index into clips, -1: empty state
  float speed = 1;
  int speedParameter = -1;  // a float parameter multiplying speed, -1: none
  float length = 1;  // seconds, from the clip unless empty
  bool loop = false;
  std::vector<int> transitions;  // indices into transitions, in file order
};

struct AnimatorControllerData {
  std::vector<ParamDef> parameters;
  std::vector<AnimationClip> clips;
  std::vector<StateDef> states;
  std::vector<TransitionDef> transitions;
  std::vector<int> anyState;  // indices into transitions
  int defaultState = 0;

  // Reads a controller; every problem is reported (the rest is kept). Returns false when
  // something was reported.
  static bool Parse(const Json& j, AnimatorControllerData& out, const ParseReport& report);

  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
};

}  // namespace dh
