// Plays a JSON script of touches, drags, the joystick, the mouse and keys into the World's
// input: autoplay of the game (the app's input-script option) and tests of whole screens.
//
// A step is due `at` seconds (real time, so a paused game still gets its input) after the
// script was loaded. Steps are fed at the end of the first frame that reaches their time, and
// so take effect in the next frame, as a phone's touches do between frames. Steps run in time
// order (steps with the same time in the order written).
//
// {"steps": [
//   {"at": 0.5, "tap": [640, 360]},                        a finger down, up one frame later
//   {"at": 1.0, "tap": {"ui": "IcoDropDown"}},             at the centre of a UI object
//   {"at": 1.5, "press": {"screen": [0.7, 0.5]}, "finger": "look"},   fraction of the screen
//   {"at": 1.6, "move": [980, 360], "finger": "look"},
//   {"at": 1.7, "release": "look"},
//   {"at": 2.0, "drag": {"from": [700, 360], "to": [900, 360], "duration": 0.5}},
//   {"at": 3.0, "joystick": [0, 1]},  {"at": 5.0, "joystick": [0, 0]},
//   {"at": 3.0, "key": "W", "down": true},                 Key names as in core/Input.h
//   {"at": 6.0, "mouse": "press", "pos": [100, 100]},      "press" | "move" | "release"
//   {"at": 9.0, "quit": true}
// ]}
// Points: [x, y] screen pixels (origin bottom-left); {"screen": [fx, fy]} fractions of the
// screen; {"ui": "Name", "offset": [dx, dy]} the centre of an active UI object, looked up
// when the step is fed, plus pixels. A drag presses at `from`, moves a little every frame
// and lifts one frame after it reaches `to`.
// A bad step (unknown kind, bad point, unknown finger, missing UI object) logs one error line
// naming the script and the step and is skipped; the rest plays on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/EngineSystem.h"
#include "core/Input.h"
#include "math/Vec.h"
#include "ui/ScriptedInput.h"

namespace dh {

class World;

class InputScript : public EngineSystem {
 public:
  using Json = nlohmann::json;

  explicit InputScript(World& world);

  // Replaces the script and restarts its clock at the current time; steps due at 0 are fed
  // at once (they reach the next frame). False (with one error line) when the document is
  // not {"steps": [...]}; steps with errors are logged and dropped.
  bool Load(const Json& script, std::string_view source);
  bool LoadFile(const std::string& path);

  // Feeds every step that is due by now; Render calls it at the end of each frame.
  void Feed();
  // Every step fed, and no drag or tap still under way.
  bool done() const;
  size_t stepCount() const { return steps_.size(); }

  void Render(World&) override { Feed(); }

 private:
  struct Point {
    enum Kind { Pixels, Screen, Ui } kind = Pixels;
    Vec2 v;          // pixels, fractions, or the UI offset in pixels
    std::string ui;  // the UI object's name
  };
  enum class Op { Tap, Press, Move, Release, Drag, Joystick, Key, MousePress, MouseMove, MouseRelease, Quit };
  struct Step {
    double at = 0;
    Op op = Op::Tap;
    Point a, b;          // the point; a drag's from and to
    float duration = 0;  // drag
    std::string finger;  // press / move / release / drag
    Vec2 stick;          // joystick
    Key key = Key::W;
    bool down = true;
    int index = 0;       // position in the document, for error lines
  };
  struct Finger {
    std::string name;
    int touchId = -1;
  };
  struct ActiveDrag {
    int touchId = -1;
    Point from, to;
    double start = 0, end = 0;
    bool reached = false;  // moved onto `to`; lifts at the next feed
    int index = 0;         // the step, for error lines
  };

  bool ParseStep(const Json& j, int index, Step& out);
  bool ParsePoint(const Json& j, Point& out, std::string& error) const;
  bool Resolve(const Point& p, Vec2& out, const Step& step);
  void Run(const Step& step);
  Finger* FindFinger(std::string_view name);
  void Fail(const Step& step, std::string_view what) const;

  World& world_;
  ScriptedInput input_;
  std::string source_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  double startTime_ = 0;
  std::vector<Finger> fingers_;        // named fingers that are down
  std::vector<ActiveDrag> drags_;
  std::vector<int> tapReleases_;       // tap fingers to lift at the next feed
};

}  // namespace dh
