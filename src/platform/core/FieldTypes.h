// Value types that scene data can set on component fields beyond numbers and texts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Ref.h"

namespace dh {

class GameObject;

// A named picture (icons, panel art). The renderer draws pictures by name; headless they are
// just names.
struct Picture {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const Picture& o) const { return name == o.name; }
};

// One bound call of an event list: operation `op` of the first component of type `component`
// on `target`, with an optional text argument.
struct EventCall {
  Ref<GameObject> target;
  std::string component;
  std::string op;
  std::string arg;
};

// A button's onClick and the like: calls bound in data plus listeners added at run time.
class EventList {
 public:
  std::vector<EventCall> calls;

  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  // Runs the data-bound calls in order, then the listeners. A call whose target is gone or
  // whose component or operation is missing logs one error line and is skipped.
  void Invoke() const;

 private:
  std::vector<std::function<void()>> listeners_;
};

// A curve of keys (time, value) with Hermite tangents, as used for speed ramps.
struct CurveKey {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
 public:
  std::vector<CurveKey> keys;  // sorted by time
  // Value at t; clamps to the first and last key outside their range; 0 with no keys.
  float Evaluate(float t) const;
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
};

}  // namespace dh
