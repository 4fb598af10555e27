// The sound synthesiser behind every clip of the game: a recipe (JSON) of layers mixed into
// one mono clip. Deterministic: the same recipe gives the same samples on every run.
//
//   "doorOpen": {
//     "length": 1.2,                 // seconds
//     "peak": 0.7,                   // the loudest sample after mixing (0..1], default 0.8
//     "seed": 7,                     // optional; default from the name
//     "loop": false,                 // true: the end is blended into the start, seamless
//     "reverb": {"mix": 0.3, "decay": 1.2},
//     "filters": [...],              // applied to the whole mix (see below)
//     "layers": [ {layer}, ... ]
//   }
//
// A layer: "kind" is one of
//   "tone"   a periodic wave: "wave" sine|triangle|square|saw, "freq" (Hz, a number or a curve
//            [[t, v], ...] in seconds from the layer's start), "vibrato": [rate Hz, depth in
//            semitones], "wander": slow random pitch drift in semitones;
//   "noise"  "color" white|pink|brown;
//   "creak"  a train of clicks at "rate" clicks per second (number or curve), each interval
//            varied by "jitter" (0..1): through resonant filters it is wood under strain;
//   "crackle" random clicks, "rate" per second on average (electricity, static, splinters);
//   "voice"  a throat at "freq" through the formants of "vowel" (a e i o u) or "formants"
//            [[Hz, bandwidth Hz, gain], ...], with "breath" (0..1) of noise;
// and takes in common: "start" and "duration" (seconds; the duration defaults to the
// envelope's span or the rest of the clip), "gain" (linear, default 1), "env" (either
// {"attack": s, "hold": s, "decay": s} with the decay falling 60 dB over its time, or points
// [[t, level], ...]), "filters": [{"type": lowpass|highpass|bandpass|peak, "freq": Hz or
// curve, "q": number, "gain": dB (peak only)}], "drive" (soft clipping amount, 0 = none) and
// "repeat": {"count": n, "every": s, "jitter": s, "gainStep": factor per repeat,
// "pitchStep": factor per repeat, "pitchJitter": semitones, "gainJitter": 0..1} to play the
// layer n times (footfalls, heartbeats, the syllables of a laugh).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace dh {

using Json = nlohmann::json;

// Renders `recipe` at `sampleRate` into `out` (replaced). Every problem goes to `report`
// (the rest of the recipe still renders); returns false when something was reported.
bool SynthesizeClip(const Json& recipe, std::string_view name, int sampleRate, std::vector<int16_t>& out,
                    const std::function<void(std::string_view)>& report);

}  // namespace dh
