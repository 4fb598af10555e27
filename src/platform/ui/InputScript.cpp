/*
 * Plays a JSON list of timed steps as touches, drags, keys, mouse and joystick input. Load parses
 * the steps, sorts them by time and runs those already due; each later Feed lifts finished
 * touches, advances the running drags and then runs the steps whose time has come. Times are
 * unscaled seconds counted from Load. Named fingers map to touch ids in fingers_, while taps and
 * drags keep their ids in lists of their own. A step that cannot be parsed or carried out is
 * logged with its index and skipped, and the rest go on.
 */
#include "ui/InputScript.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/GameObject.h"
#include "core/JsonReader.h"
#include "core/Log.h"
#include "core/World.h"

namespace dh {

namespace {

// In the order of the Key enum.
constexpr const char* kKeyNames[] = {"W",      "A",      "S",      "D",      "Up",     "Down",
                                     "Left",   "Right",  "Space",  "Escape", "Return", "LeftShift",
                                     "C",      "E",      "F",      "Q",      "H",      "F1"};
// This checks the count only. ParseStep casts a name's index straight to a Key, so a name out of
// order would compile and press another key.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Count), "a name per key");

// Scripts are written by hand; steps closer than this to "now" count as due (float clocks).
constexpr double kTimeSlack = 1e-5;

// When the shape is wrong `out` is left untouched; when a value is not finite it has already been
// overwritten, so callers must not use it after false.
bool ReadVec2(const nlohmann::json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return std::isfinite(out.x) && std::isfinite(out.y);
}

}  // namespace

InputScript::InputScript(World& world) : world_(world), input_(world) {
  // Ten is also the most touches that can be down at once, so these lists need not grow while
  // playing.
  fingers_.reserve(10);
  drags_.reserve(10);
  tapReleases_.reserve(10);
}

void InputScript::Fail(const Step& step, std::string_view what) const {
  Log::Error("input script " + source_ + ": step " + std::to_string(step.index) + ": " + std::string(what));
}

// What `v` means depends on the kind: pixels for a bare pair, fractions of the screen for
// "screen", and a pixel offset from the object for "ui". Without an "offset" it stays zero. Names
// are not looked up here but in Resolve.
bool InputScript::ParsePoint(const Json& j, Point& out, std::string& error) const {
  out = {};
  if (ReadVec2(j, out.v)) return true;
  if (j.is_object() && j.contains("screen")) {
    out.kind = Point::Screen;
    if (ReadVec2(j["screen"], out.v)) return true;
    error = "\"screen\" must be [fx, fy]";
    return false;
  }
  if (j.is_object() && j.contains("ui")) {
    out.kind = Point::Ui;
    if (!j["ui"].is_string() || j["ui"].get<std::string>().empty()) {
      error = "\"ui\" must be an object name";
      return false;
    }
    out.ui = j["ui"].get<std::string>();
    if (j.contains("offset") && !ReadVec2(j["offset"], out.v)) {
      error = "\"offset\" must be [dx, dy] pixels";
      return false;
    }
    return true;
  }
  error = "a point is [x, y] pixels, {\"screen\": [fx, fy]} or {\"ui\": name}";
  return false;
}

// The first action key found in the order below decides the step, so an object with both "tap" and
// "key" is a tap. On false the reason has already been logged and `s` is only partly filled.
bool InputScript::ParseStep(const Json& j, int index, Step& s) {
  s = {};
  s.index = index;
  if (!j.is_object()) {
    Fail(s, "a step is an object");
    return false;
  }
  if (j.contains("at")) {
    // Written as a negated >= so that NaN is refused along with negative times.
    if (!j["at"].is_number() || !(j["at"].get<double>() >= 0)) {
      Fail(s, "\"at\" must be seconds, 0 or more");
      return false;
    }
    s.at = j["at"].get<double>();
  }
  auto fingerOf = [&](const char* fallback) -> bool {
    if (!j.contains("finger")) {
      s.finger = fallback;
      return true;
    }
    if (j["finger"].is_string()) {
      s.finger = j["finger"].get<std::string>();
      return true;
    }
    // Whole numbers become text, so finger 2 and finger "2" are the same finger.
    if (j["finger"].is_number_integer()) {
      s.finger = std::to_string(j["finger"].get<int>());
      return true;
    }
    Fail(s, "\"finger\" must be a name");
    return false;
  };
  std::string error;
  auto point = [&](const Json& p, Point& out) {
    if (ParsePoint(p, out, error)) return true;
    Fail(s, error);
    return false;
  };

  if (j.contains("tap")) {
    s.op = Op::Tap;
    return point(j["tap"], s.a);
  }
  if (j.contains("press")) {
    s.op = Op::Press;
    return fingerOf("main") && point(j["press"], s.a);
  }
  if (j.contains("move")) {
    s.op = Op::Move;
    return fingerOf("main") && point(j["move"], s.a);
  }
  if (j.contains("release")) {
    s.op = Op::Release;
    // The finger can be the value itself, as in {"release": "look"}, or come from "finger" when
    // the value is true, with "main" as the fallback. A value of false is refused.
    const Json& r = j["release"];
    if (r.is_string()) s.finger = r.get<std::string>();
    else if (r.is_number_integer()) s.finger = std::to_string(r.get<int>());
    else if (r.is_boolean() && r.get<bool>()) return fingerOf("main");
    else {
      Fail(s, "\"release\" names the finger to lift");
      return false;
    }
    return true;
  }
  if (j.contains("drag")) {
    s.op = Op::Drag;
    // A drag has no finger name, so later move and release steps cannot reach it; Feed moves and
    // lifts it by its touch id.
    const Json& d = j["drag"];
    if (!d.is_object() || !d.contains("from") || !d.contains("to")) {
      Fail(s, "\"drag\" needs \"from\" and \"to\" points");
      return false;
    }
    if (!point(d["from"], s.a) || !point(d["to"], s.b)) return false;
    if (d.contains("duration")) {
      if (!d["duration"].is_number() || !(d["duration"].get<double>() >= 0)) {
        Fail(s, "drag \"duration\" must be seconds, 0 or more");
        return false;
      }
      s.duration = d["duration"].get<float>();
    }
    return true;
  }
  if (j.contains("joystick")) {
    s.op = Op::Joystick;
    // Each axis is limited on its own, so [1, 1] is accepted although its length is above 1.
    if (!ReadVec2(j["joystick"], s.stick) || std::fabs(s.stick.x) > 1 || std::fabs(s.stick.y) > 1) {
      Fail(s, "\"joystick\" must be [x, y], each -1..1");
      return false;
    }
    return true;
  }
  if (j.contains("key")) {
    s.op = Op::Key;
    const Json& k = j["key"];
    bool known = false;
    if (k.is_string())
      for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i)
        if (k.get<std::string>() == kKeyNames[i]) {
          s.key = static_cast<Key>(i);
          known = true;
        }
    if (!known) {
      Fail(s, "unknown key " + k.dump() + " (W A S D Up Down Left Right Space Escape Return LeftShift C E F Q)");
      return false;
    }
    if (j.contains("down")) {
      if (!j["down"].is_boolean()) {
        Fail(s, "\"down\" must be true or false");
        return false;
      }
      s.down = j["down"].get<bool>();
    }
    return true;
  }
  if (j.contains("mouse")) {
    const Json& m = j["mouse"];
    std::string what = m.is_string() ? m.get<std::string>() : "";
    if (what == "press") s.op = Op::MousePress;
    else if (what == "move") s.op = Op::MouseMove;
    else if (what == "release") s.op = Op::MouseRelease;
    else {
      Fail(s, "\"mouse\" must be \"press\", \"move\" or \"release\"");
      return false;
    }
    if (!j.contains("pos")) {
      Fail(s, "a mouse step needs \"pos\"");
      return false;
    }
    return point(j["pos"], s.a);
  }
  // Only the presence of the key counts; its value is not read.
  if (j.contains("quit")) {
    s.op = Op::Quit;
    return true;
  }
  Fail(s, "unknown step (tap, press, move, release, drag, joystick, key, mouse, quit)");
  return false;
}

// False means that the script as a whole had no step list. Bad single steps are dropped and the
// result is still true.
bool InputScript::Load(const Json& script, std::string_view source) {
  source_ = std::string(source);
  steps_.clear();
  next_ = 0;
  // Fingers still down from an earlier script stay down: lifting them is the script's business.
  drags_.clear();
  tapReleases_.clear();
  // Must be set before the Feed below, which measures the steps' times from it.
  startTime_ = world_.time().unscaledTime();
  if (!script.is_object() || !script.contains("steps") || !script["steps"].is_array()) {
    Log::Error("input script " + source_ + ": expected {\"steps\": [...]}; nothing will be played");
    return false;
  }
  const Json& list = script["steps"];
  steps_.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    Step s;
    if (ParseStep(list[i], static_cast<int>(i), s)) steps_.push_back(std::move(s));
  }
  // A stable sort keeps steps with equal times in file order, so a press and a move both at 1.0
  // stay in sequence. Step::index still holds the position in the file for error lines.
  std::stable_sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
  Feed();
  return true;
}

bool InputScript::LoadFile(const std::string& path) {
  const JsonRead r = JsonReader::ReadFile(path);
  if (!r.ok()) {
    source_ = path;
    // Clearing the steps keeps an earlier script from playing on. Its running drags and pending
    // tap lifts stay and are finished by later feeds.
    steps_.clear();
    next_ = 0;
    Log::Error("input script " + r.error + (r.damaged() ? " (not valid JSON)" : "") + "; nothing will be played");
    return false;
  }
  return Load(r.value, path);
}

// The pointer goes into fingers_, so it must not be used after an erase there.
InputScript::Finger* InputScript::FindFinger(std::string_view name) {
  for (Finger& f : fingers_)
    if (f.name == name) return &f;
  return nullptr;
}

// Runs when the step is played, not when it is loaded, so a UI object may appear or move after
// Load. Screen fractions scale with the current size: [0.5, 0.25] on 1280x720 gives (640, 180).
bool InputScript::Resolve(const Point& p, Vec2& out, const Step& step) {
  switch (p.kind) {
    case Point::Pixels:
      out = p.v;
      return true;
    case Point::Screen:
      out = {p.v.x * static_cast<float>(world_.app().screenWidth()), p.v.y * static_cast<float>(world_.app().screenHeight())};
      return true;
    case Point::Ui:
      if (!input_.ScreenPointOf(p.ui, out)) {
        Fail(step, "no active UI object named '" + p.ui + "'");
        return false;
      }
      out += p.v;
      return true;
  }
  return false;
}

// Feed has already moved past the step when this runs, so a failed step is not tried again.
void InputScript::Run(const Step& s) {
  Vec2 pos;
  switch (s.op) {
    case Op::Tap: {
      if (!Resolve(s.a, pos, s)) return;
      int id = input_.Press(pos);
      if (id < 0) return Fail(s, "ten fingers are down already");
      // The lift waits for the next Feed, so a tap's down and up never come from the same feed.
      tapReleases_.push_back(id);
      return;
    }
    case Op::Press: {
      // Checked before pressing: a second entry with the same name would hide one of the two
      // touches from FindFinger.
      if (FindFinger(s.finger)) return Fail(s, "finger '" + s.finger + "' is down already");
      if (!Resolve(s.a, pos, s)) return;
      int id = input_.Press(pos);
      if (id < 0) return Fail(s, "ten fingers are down already");
      fingers_.push_back({s.finger, id});
      return;
    }
    case Op::Move: {
      Finger* f = FindFinger(s.finger);
      if (!f) return Fail(s, "finger '" + s.finger + "' is not down");
      if (Resolve(s.a, pos, s)) input_.Move(f->touchId, pos);
      return;
    }
    case Op::Release: {
      Finger* f = FindFinger(s.finger);
      if (!f) return Fail(s, "finger '" + s.finger + "' is not down");
      input_.Release(f->touchId);
      // The touch is released first because `f` points into the vector being erased from.
      fingers_.erase(fingers_.begin() + (f - fingers_.data()));
      return;
    }
    case Op::Drag: {
      if (!Resolve(s.a, pos, s)) return;
      int id = input_.Press(pos);
      if (id < 0) return Fail(s, "ten fingers are down already");
      // Start and end come from the scripted time, not from the moment of this feed, so a drag
      // begun late catches up on the next one.
      drags_.push_back({id, s.a, s.b, s.at, s.at + s.duration, false, s.index});
      return;
    }
    case Op::Joystick:
      if (!input_.SetJoystick(s.stick)) Fail(s, "there is no enabled joystick");
      return;
    case Op::Key:
      input_.SetKey(s.key, s.down);
      return;
    case Op::MousePress:
      if (Resolve(s.a, pos, s)) input_.MousePress(pos);
      return;
    case Op::MouseMove:
      if (Resolve(s.a, pos, s)) input_.MouseMove(pos);
      return;
    case Op::MouseRelease:
      if (Resolve(s.a, pos, s)) input_.MouseRelease(pos);
      return;
    case Op::Quit:
      world_.app().Quit();
      return;
  }
}

void InputScript::Feed() {
  // Order matters here: lifts, then running drags, then new steps. A drag started by this feed
  // therefore makes its first move in the next one.
  const double now = world_.time().unscaledTime() - startTime_;

  // Lifts first, so that the fingers of this feed get the smallest free ids, as on a phone.
  for (int id : tapReleases_) input_.Release(id);
  tapReleases_.clear();

  for (size_t i = 0; i < drags_.size();) {
    ActiveDrag& d = drags_[i];
    // The lift comes one feed after the end point was reached. A drag of duration 0 thus takes
    // three feeds: press, move to the end, release. Erasing moves the next drag into slot i, hence
    // no increment.
    if (d.reached) {
      input_.Release(d.touchId);
      drags_.erase(drags_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    Step where;  // for error lines only
    where.index = d.index;
    Vec2 from, to;
    // Both ends are looked up again on each feed, so a drag follows UI objects that move. If
    // either is gone, the finger is lifted where it last was and the drag ends.
    if (!Resolve(d.from, from, where) || !Resolve(d.to, to, where)) {
      input_.Release(d.touchId);
      drags_.erase(drags_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    double span = d.end - d.start;
    float t = span > 0 ? static_cast<float>((now - d.start) / span) : 1.0f;
    if (t >= 1) {
      t = 1;
      d.reached = true;
    }
    // Straight-line motion: from (100, 200) to (300, 200) between seconds 2 and 3, a feed at 2.25
    // has t = 0.25 and moves to (150, 200).
    input_.Move(d.touchId, Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    ++i;
  }

  while (next_ < steps_.size() && steps_[next_].at <= now + kTimeSlack) Run(steps_[next_++]);
}

// Fingers still held by a press step do not count, so a script may be done while touches are down.
bool InputScript::done() const { return next_ >= steps_.size() && drags_.empty() && tapReleases_.empty(); }

}  // namespace dh
