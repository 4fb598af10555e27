/*
 * Runs data-defined event calls followed by code listeners, and evaluates keyed curves. A broken
 * event call is logged and the remaining ones still run.
 */
#include "core/FieldTypes.h"

#include "core/GameObject.h"
#include "core/Log.h"

namespace dh {

void EventList::Invoke() const {
  for (const EventCall& call : calls) {
    GameObject* go = call.target.get();
    if (!go) {
      Log::Error("event call " + call.component + "." + call.op + ": its target object is gone");
      continue;
    }
    Component* c = go->GetComponent(call.component);
    if (!c || !c->Call(call.op, call.arg))
      Log::Error("event call: '" + go->name() + "' has no " + call.component + "." + call.op + " taking '" + call.arg + "'");
  }
  // Copy: a listener may add or remove listeners (a button that rewires itself).
  std::vector<std::function<void()>> run = listeners_;
  for (const auto& fn : run) fn();
}

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  // The checks above leave t strictly inside the key range, so both neighbours exist.
  const CurveKey& a = keys[i - 1];
  const CurveKey& b = keys[i];
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite weights; tangents are slopes per unit of time, hence the dt factor. Keys (0, 0)
  // and (2, 10) with flat tangents at t = 0.5 give s = 0.25 and 1.5625.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  // Using this slope at both ends makes the cubic a straight line; equal times fall back to 0
  // instead of dividing by zero.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  c.keys.push_back({t0, v0, slope, slope});
  c.keys.push_back({t1, v1, slope, slope});
  return c;
}

}  // namespace dh
