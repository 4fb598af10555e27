/*
 * Reads clip JSON into tracks and events, and answers what a track or clip shows at a given time.
 * Parse checks the data piece by piece, reports what is wrong and goes on with the rest; by its
 * end, keys and events are in time order and the length is above 0. Sample and LocalTime rely on
 * that order and that length. Playback time is first brought into the clip's range, by LocalTime
 * or by the caller, and then given to Sample.
 */
#include "anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace dh {

namespace {

// On an unknown word `out` keeps its value, so a track with a bad interpolation is reported but
// stays in the clip as linear.
bool ReadInterpolation(std::string_view s, KeyInterpolation& out) {
  if (s == "linear") out = KeyInterpolation::Linear;
  else if (s == "smooth") out = KeyInterpolation::Smooth;
  else if (s == "step") out = KeyInterpolation::Step;
  else return false;
  return true;
}

bool IsFiniteNumber(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

}  // namespace

bool ParseClipProperty(std::string_view s, ClipProperty& out) {
  if (s == "position") out = ClipProperty::Position;
  else if (s == "rotation") out = ClipProperty::Rotation;
  else if (s == "scale") out = ClipProperty::Scale;
  else if (s == "active") out = ClipProperty::Active;
  else return false;
  return true;
}

// Finds the first key at or after `t` and blends from the one before it. With an axis at 0 at 0 s
// and 10 at 2 s, t = 0.5 gives s = 0.25: linear returns 2.5, smooth turns s into 0.15625 and
// returns 1.5625. The early returns keep the scan inside the list.
Vec3 ClipTrack::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Clips hold a handful of keys per track: a forward scan beats a binary search here.
  size_t i = 1;
  while (keys[i].time < t) ++i;
  const ClipKey& a = keys[i - 1];
  const ClipKey& b = keys[i];
  if (interpolation == KeyInterpolation::Step) return t >= b.time ? b.value : a.value;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  float s = (t - a.time) / span;
  if (interpolation == KeyInterpolation::Smooth) s = s * s * (3 - 2 * s);
  return a.value + (b.value - a.value) * s;
}

bool AnimationClip::Parse(const Json& j, std::string_view name, AnimationClip& out, const ParseReport& report) {
  const std::string where = "clip '" + std::string(name) + "'";
  bool ok = true;
  auto fail = [&](const std::string& what) {
    report(where + ": " + what);
    ok = false;
  };
  out = AnimationClip();
  out.name = std::string(name);
  if (!j.is_object()) {
    fail("expected an object with tracks");
    return false;
  }
  for (const auto& [key, value] : j.items()) {
    if (key != "length" && key != "loop" && key != "tracks" && key != "events") fail("unknown key '" + key + "'");
  }
  if (auto it = j.find("loop"); it != j.end()) {
    if (it->is_boolean()) out.loop = it->get<bool>();
    else fail("'loop' must be true or false");
  }

  float lastKey = 0;
  if (auto it = j.find("tracks"); it != j.end()) {
    if (!it->is_array()) {
      fail("'tracks' must be a list");
    } else {
      for (size_t ti = 0; ti < it->size(); ++ti) {
        const Json& tj = (*it)[ti];
        const std::string tw = "track " + std::to_string(ti);
        if (!tj.is_object()) {
          fail(tw + ": expected an object");
          continue;
        }
        ClipTrack track;
        auto path = tj.find("path");
        if (path != tj.end() && path->is_string()) track.path = path->get<std::string>();
        else if (path != tj.end()) fail(tw + ": 'path' must be a text");
        if (track.path == ".") track.path.clear();
        auto prop = tj.find("property");
        if (prop == tj.end() || !prop->is_string() || !ParseClipProperty(prop->get<std::string>(), track.property)) {
          fail(tw + ": 'property' must be \"position\", \"rotation\", \"scale\" or \"active\"");
          continue;
        }
        if (auto ip = tj.find("interpolation"); ip != tj.end()) {
          if (!ip->is_string() || !ReadInterpolation(ip->get<std::string>(), track.interpolation))
            fail(tw + ": 'interpolation' must be \"linear\", \"smooth\" or \"step\"");
        }
        // Comes after the interpolation is read, so it overrules the data: a switch has no halfway
        // value. With keys [0, 1] and [0.1, 0] it stays on until 0.1 s.
        if (track.property == ClipProperty::Active) track.interpolation = KeyInterpolation::Step;
        const size_t width = track.property == ClipProperty::Active ? 2 : 4;
        auto keys = tj.find("keys");
        if (keys == tj.end() || !keys->is_array() || keys->empty()) {
          fail(tw + ": 'keys' must be a non-empty list");
          continue;
        }
        // One bad key drops the whole track, and its times then don't count towards the default
        // length.
        bool keysOk = true;
        for (const Json& kj : *keys) {
          if (!kj.is_array() || kj.size() != width || !std::all_of(kj.begin(), kj.end(), IsFiniteNumber)) {
            fail(tw + (width == 2 ? ": each key is [time, 0 or 1]" : ": each key is [time, x, y, z]"));
            keysOk = false;
            break;
          }
          ClipKey k;
          k.time = kj[0].get<float>();
          if (width == 2) k.value.x = kj[1].get<float>() != 0 ? 1.0f : 0.0f;
          else k.value = Vec3(kj[1].get<float>(), kj[2].get<float>(), kj[3].get<float>());
          // Equal times pass and make a jump: with 10 and then 0 both at 0.5 s, between other
          // keys, Sample(0.5) returns 10 and a moment later blends on from 0.
          if (k.time < 0 || (!track.keys.empty() && k.time < track.keys.back().time)) {
            fail(tw + ": key times must be 0 or more and in increasing order");
            keysOk = false;
            break;
          }
          track.keys.push_back(k);
        }
        if (!keysOk) continue;
        lastKey = std::max(lastKey, track.keys.back().time);
        out.tracks.push_back(std::move(track));
      }
    }
  }

  // No tracks, or keys only at 0, would give a length of 0, which LocalTime can't divide by. A bad
  // 'length' below leaves this value in place.
  out.length = lastKey > 0 ? lastKey : 1.0f;
  if (auto it = j.find("length"); it != j.end()) {
    if (IsFiniteNumber(*it) && it->get<float>() > 0) out.length = it->get<float>();
    else fail("'length' must be a number above 0");
  }

  if (auto it = j.find("events"); it != j.end()) {
    if (!it->is_array()) {
      fail("'events' must be a list");
    } else {
      for (size_t ei = 0; ei < it->size(); ++ei) {
        const Json& ej = (*it)[ei];
        const std::string ew = "event " + std::to_string(ei);
        ClipEvent ev;
        // For a non-object, end() is a mere placeholder; the check below tests is_object() first
        // and never looks at it.
        auto nt = ej.is_object() ? ej.find("normalizedTime") : ej.end();
        auto op = ej.is_object() ? ej.find("op") : ej.end();
        if (!ej.is_object() || nt == ej.end() || !IsFiniteNumber(*nt) || nt->get<float>() < 0 || nt->get<float>() > 1 ||
            op == ej.end() || !op->is_string() || op->get<std::string>().empty()) {
          fail(ew + ": expected {\"normalizedTime\": 0..1, \"op\": name, \"arg\": text}");
          continue;
        }
        ev.normalizedTime = nt->get<float>();
        ev.op = op->get<std::string>();
        if (auto arg = ej.find("arg"); arg != ej.end()) {
          if (arg->is_string()) ev.arg = arg->get<std::string>();
          else fail(ew + ": 'arg' must be a text");
        }
        out.events.push_back(std::move(ev));
      }
      // Stable, so events at the same point keep their order in the data.
      std::stable_sort(out.events.begin(), out.events.end(),
                       [](const ClipEvent& a, const ClipEvent& b) { return a.normalizedTime < b.normalizedTime; });
    }
  }
  return ok;
}

// Past the end, a looping clip wraps and another holds: with length 2, time 5 gives 1 or 2. A loop
// at exactly its length is back at 0.
float AnimationClip::LocalTime(float time) const {
  if (time <= 0) return 0;
  if (!loop) return std::min(time, length);
  return std::fmod(time, length);
}

}  // namespace dh
