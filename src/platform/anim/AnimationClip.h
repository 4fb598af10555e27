// Keyframed motion of an object and its children: local position, rotation (Euler degrees,
// interpolated per axis so a door can swing past 180) and scale, and the active state of
// children. Clips are data, read from a controller or an Animation's clip list:
//
//   "walk": {
//     "length": 1.0,                      // seconds; default: the last key's time
//     "loop": true,
//     "tracks": [
//       {"path": "LegL", "property": "rotation", "interpolation": "smooth",
//        "keys": [[0, 25, 0, 0], [0.5, -25, 0, 0], [1, 25, 0, 0]]},   // [time, x, y, z]
//       {"path": "Flash", "property": "active", "keys": [[0, 1], [0.1, 0]]}  // [time, 0|1]
//     ],
//     "events": [{"normalizedTime": 0.5, "op": "Step", "arg": ""}]
//   }
//
// "path" is a child path below the animated object ("" or "." is the object itself).
// "interpolation": "linear" (default), "smooth" (eases in and out of every key) or "step".
// Events call an operation on the animated object's components when playback passes their
// point of the clip (0..1), once per pass, so once per loop of a looping clip.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "math/Vec.h"

namespace dh {

using Json = nlohmann::json;

enum class ClipProperty : unsigned char { Position, Rotation, Scale, Active };
enum class KeyInterpolation : unsigned char { Linear, Smooth, Step };

struct ClipKey {
  float time = 0;
  Vec3 value;  // Active keys keep 0 or 1 in x
};

struct ClipTrack {
  std::string path;
  ClipProperty property = ClipProperty::Position;
  KeyInterpolation interpolation = KeyInterpolation::Linear;
  std::vector<ClipKey> keys;  // sorted by time, at least one
  // Value at `t` seconds; holds the first / last key outside their range.
  Vec3 Sample(float t) const;
};

struct ClipEvent {
  float normalizedTime = 0;  // 0..1 of the clip
  std::string op;
  std::string arg;
};

// Error lines of a parse; each names where in the data the problem is.
using ParseReport = std::function<void(std::string_view)>;

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds, > 0
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;  // sorted by normalizedTime

  // Reads one clip; bad parts are reported and left out (the clip stays usable). Returns
  // false when something was reported.
  static bool Parse(const Json& j, std::string_view name, AnimationClip& out, const ParseReport& report);

  // Seconds into the clip for a playback time, looping or holding the last frame.
  float LocalTime(float time) const;
};

// The property name in data ("position", "rotation", "scale", "active"); false if unknown.
bool ParseClipProperty(std::string_view s, ClipProperty& out);

}  // namespace dh
