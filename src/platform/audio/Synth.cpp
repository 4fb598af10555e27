/*
 * Turns a JSON recipe into one channel of 16-bit samples. SynthesizeClip reads it through Reader,
 * which reports a bad value and puts a default in its place, so a flawed recipe can still give
 * sound. Each layer is rendered once per repeat and added into a shared float buffer; master
 * filters, reverb, DC removal, loop blend or end fade, and scaling to the peak follow in that
 * order. Random values come from seeded generators, so an extra draw in a layer shifts everything
 * that layer draws after it.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace dh {

namespace {

constexpr float kPi = 3.14159265358979f;

using Report = std::function<void(std::string_view)>;

// splitmix64: small, fast and the same everywhere.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Keeps the top 24 bits, which a float holds exactly, so the largest result is just under 1.
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }  // 0..1
  float Signed() { return Unit() * 2 - 1; }

 private:
  uint64_t s_;
};

uint64_t Fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (char c : s) {
    // The cast gives bytes above 127 the same hash whether char is signed or not.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// The type is tested first because get<double> throws on a value that is not a number.
bool Finite(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// The text at `key`, or "" when it is missing or not a text (nothing here may throw).
std::string Str(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A value over time: a constant or points [[t, v], ...] joined by straight lines.
struct Curve {
  float constant = 0;
  std::vector<std::pair<float, float>> points;
  bool varies() const { return !points.empty(); }
  // Holds the first value before the first point and the last value after the last. With [[0,
  // 100], [2, 300]], t = 0.5 gives 100 + 200 * 0.5 / 2 = 150. Two points at the same time make a
  // jump.
  float At(float t) const {
    if (points.empty()) return constant;
    if (t <= points.front().first) return points.front().second;
    if (t >= points.back().first) return points.back().second;
    // The checks above leave only times strictly between the first and last point, so the search
    // stops inside the list and i - 1 is valid.
    size_t i = 1;
    while (points[i].first < t) ++i;
    const auto& a = points[i - 1];
    const auto& b = points[i];
    const float span = b.first - a.first;
    return span > 0 ? a.second + (b.second - a.second) * (t - a.first) / span : b.second;
  }
  // A constant has no end of its own and gives 0, which SynthesizeClip takes as no length given.
  float End() const { return points.empty() ? 0 : points.back().first; }
};

// Checked access to one recipe. Problems go through Fail, which clears ok and lets reading go on,
// so one pass can report several errors. It keeps a reference to the report function, which must
// outlive it.
class Reader {
 public:
  Reader(const Report& report, std::string where) : report_(report), where_(std::move(where)) {}
  void Fail(const std::string& what) {
    report_(where_ + ": " + what);
    ok = false;
  }
  bool ok = true;

  // An unknown key counts as an error because a misspelt setting would otherwise leave its default
  // in force unnoticed.
  void Keys(const Json& j, std::initializer_list<const char*> allowed, const std::string& in) {
    for (const auto& item : j.items()) {
      bool known = false;
      for (const char* a : allowed) known = known || item.key() == a;
      if (!known) Fail(in + "unknown key '" + item.key() + "'");
    }
  }
  // A missing key gives the default with no error and no range check. That lets "duration" use -1
  // for "not given" although its range starts at 0.
  float Number(const Json& j, const char* key, float def, float lo, float hi, const std::string& in) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!Finite(*it) || it->get<float>() < lo || it->get<float>() > hi) {
      Fail(in + "'" + key + "' must be a number from " + Num(lo) + " to " + Num(hi));
      return def;
    }
    return it->get<float>();
  }
  // Accepts a number or a list of points. One bad point discards the whole list and leaves the
  // default constant, so a curve is never half read. Equal times are allowed, falling times are
  // not.
  Curve ReadCurve(const Json& j, const char* key, float def, float lo, float hi, const std::string& in) {
    Curve c;
    c.constant = def;
    auto it = j.find(key);
    if (it == j.end()) return c;
    const std::string what = in + "'" + key + "' must be a number from " + Num(lo) + " to " + Num(hi) +
                             " or points [[seconds, value], ...] in time order";
    if (Finite(*it)) {
      if (it->get<float>() < lo || it->get<float>() > hi) Fail(what);
      else c.constant = it->get<float>();
      return c;
    }
    if (!it->is_array() || it->empty()) {
      Fail(what);
      return c;
    }
    for (const Json& p : *it) {
      if (!p.is_array() || p.size() != 2 || !Finite(p[0]) || !Finite(p[1]) || p[1].get<float>() < lo ||
          p[1].get<float>() > hi || p[0].get<float>() < 0 || (!c.points.empty() && p[0].get<float>() < c.points.back().first)) {
        Fail(what);
        c.points.clear();
        return c;
      }
      c.points.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    c.constant = c.points.front().second;
    return c;
  }

 private:
  static std::string Num(float v) {
    std::string s = std::to_string(v);
    // Trims the six decimals of to_string: 0.050000 becomes 0.05. For 600.000000 the search stops
    // at the point, so the zeros of 600 survive and the next line drops the point.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  const Report& report_;
  std::string where_;
};

// ---- building blocks ----

enum class FilterType { Lowpass, Highpass, Bandpass, Peak };

// gainDb has an effect only on the Peak type.
struct FilterSpec {
  FilterType type = FilterType::Lowpass;
  Curve freq;
  float q = 0.707f;
  float gainDb = 0;
};

// RBJ cookbook biquad, transposed direct form II.
struct Biquad {
  // The starting coefficients pass the input through unchanged. z1 and z2 carry the filter's
  // memory from sample to sample, so each signal needs its own Biquad.
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  // Works out coefficients only and leaves z1 and z2 alone, so a filter can be retuned in the
  // middle of a sound.
  void Set(FilterType type, float freq, float q, float gainDb, float rate) {
    // The cap stays below half the sample rate, where sin(w) and with it alpha would reach 0. At
    // 22050 Hz a recipe's 20000 becomes 9922.5.
    freq = std::clamp(freq, 10.0f, rate * 0.45f);
    q = std::max(q, 0.05f);
    const float w = 2 * kPi * freq / rate;
    const float cw = std::cos(w), sw = std::sin(w);
    const float alpha = sw / (2 * q);
    float nb0, nb1, nb2, na0, na1, na2;
    switch (type) {
      case FilterType::Lowpass:
        nb0 = (1 - cw) / 2, nb1 = 1 - cw, nb2 = (1 - cw) / 2, na0 = 1 + alpha, na1 = -2 * cw, na2 = 1 - alpha;
        break;
      case FilterType::Highpass:
        nb0 = (1 + cw) / 2, nb1 = -(1 + cw), nb2 = (1 + cw) / 2, na0 = 1 + alpha, na1 = -2 * cw, na2 = 1 - alpha;
        break;
      case FilterType::Bandpass:  // 0 dB at the centre
        nb0 = alpha, nb1 = 0, nb2 = -alpha, na0 = 1 + alpha, na1 = -2 * cw, na2 = 1 - alpha;
        break;
      case FilterType::Peak:
      default: {
        // Divided by 40, not 20, because A acts in both numerator and denominator and the gain at
        // the centre is A squared: 12 dB gives A = 1.995 and a gain of 3.98.
        const float A = std::pow(10.0f, gainDb / 40);
        nb0 = 1 + alpha * A, nb1 = -2 * cw, nb2 = 1 - alpha * A, na0 = 1 + alpha / A, na1 = -2 * cw, na2 = 1 - alpha / A;
        break;
      }
    }
    // Dividing by a0 here saves Process that division on every sample.
    b0 = nb0 / na0, b1 = nb1 / na0, b2 = nb2 / na0, a1 = na1 / na0, a2 = na2 / na0;
  }
  float Process(float x) {
    const float y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// Rounds off a waveform's jump at phase 0 over one sample on either side, which reduces aliasing.
// t is the phase and dt the phase step: with dt = 0.1, t = 0.05 gives -0.25, t = 0.95 gives 0.25,
// and phases away from the jump give 0.
float PolyBlep(float t, float dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

struct Envelope {
  enum class Kind { None, Ahd, Points } kind = Kind::None;
  float attack = 0, hold = 0, decay = 0;
  Curve points;
  // The layer's length when it has no duration. 0 means the envelope sets none, and SynthesizeClip
  // then fills the rest of the clip.
  float Span() const {
    if (kind == Kind::Ahd) return attack + hold + decay;
    if (kind == Kind::Points) return points.End();
    return 0;
  }
  float At(float t) const {
    switch (kind) {
      case Kind::None: return 1;
      case Kind::Points: return points.At(t);
      case Kind::Ahd:
        if (t < attack) return attack > 0 ? t / attack : 1;
        t -= attack;
        if (t < hold) return 1;
        t -= hold;
        if (decay <= 0 || t >= decay) return 0;
        // Falls by 60 dB over the decay time: about 0.032 halfway and 0.001 just before the end,
        // where the check above cuts it to 0.
        return std::pow(10.0f, -3 * t / decay);
    }
    return 1;
  }
};

enum class LayerKind { Tone, Noise, Creak, Crackle, Voice };
enum class Wave { Sine, Triangle, Square, Saw };
enum class NoiseColor { White, Pink, Brown };

// The two steps multiply up from one playing to the next, while the jitters are drawn anew for
// each. jitter is in seconds, pitchJitter in semitones and gainJitter a fraction of the gain.
struct Repeat {
  int count = 1;
  float every = 0, jitter = 0, gainStep = 1, pitchStep = 1, pitchJitter = 0, gainJitter = 0;
};

// One resonance of a voice. freq / bandwidth becomes the band-pass Q, so 800 Hz with 80 Hz is a Q
// of 10.
struct Formant {
  float freq, bandwidth, gain;
};

struct Layer {
  LayerKind kind = LayerKind::Tone;
  Wave wave = Wave::Sine;
  NoiseColor color = NoiseColor::White;
  Curve freq;   // Hz
  Curve rate;   // clicks per second
  float jitter = 0;
  float vibratoRate = 0, vibratoDepth = 0, wander = 0;
  std::vector<Formant> formants;
  float breath = 0;
  // A duration of -1 means not given. ReadLayer sets gain to 0 for a layer it cannot use, and
  // SynthesizeClip skips it.
  float start = 0, duration = -1, gain = 1, drive = 0;
  Envelope env;
  std::vector<FilterSpec> filters;
  Repeat repeat;
};

// Replaces the whole list for a known vowel and leaves it untouched for an unknown one.
bool VowelFormants(std::string_view v, std::vector<Formant>& out) {
  if (v == "a") out = {{800, 80, 1}, {1150, 90, 0.5f}, {2900, 120, 0.25f}};
  else if (v == "e") out = {{400, 70, 1}, {1700, 90, 0.4f}, {2600, 120, 0.25f}};
  else if (v == "i") out = {{300, 60, 1}, {2200, 100, 0.3f}, {3000, 120, 0.2f}};
  else if (v == "o") out = {{450, 70, 1}, {800, 80, 0.45f}, {2830, 120, 0.15f}};
  else if (v == "u") out = {{325, 50, 1}, {700, 60, 0.3f}, {2530, 120, 0.1f}};
  else return false;
  return true;
}

// Serves both the layers and the whole clip. An entry that is no object or has no valid type is
// reported and left out; one with a bad number stays in with the default for that number.
void ReadFilters(const Json& j, std::vector<FilterSpec>& out, Reader& r, const std::string& in) {
  auto it = j.find("filters");
  if (it == j.end()) return;
  if (!it->is_array()) {
    r.Fail(in + "'filters' must be a list");
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& fj = (*it)[i];
    const std::string fw = in + "filter " + std::to_string(i) + ": ";
    if (!fj.is_object()) {
      r.Fail(fw + "expected an object");
      continue;
    }
    r.Keys(fj, {"type", "freq", "q", "gain"}, fw);
    FilterSpec f;
    const std::string type = Str(fj, "type");
    if (type == "lowpass") f.type = FilterType::Lowpass;
    else if (type == "highpass") f.type = FilterType::Highpass;
    else if (type == "bandpass") f.type = FilterType::Bandpass;
    else if (type == "peak") f.type = FilterType::Peak;
    else {
      r.Fail(fw + "'type' must be lowpass, highpass, bandpass or peak");
      continue;
    }
    // The filter is still added, at the default of 1000 Hz, but the recipe counts as failed.
    if (fj.find("freq") == fj.end()) r.Fail(fw + "'freq' is required");
    f.freq = r.ReadCurve(fj, "freq", 1000, 10, 20000, fw);
    f.q = r.Number(fj, "q", f.type == FilterType::Bandpass ? 1.0f : 0.707f, 0.05f, 100, fw);
    f.gainDb = r.Number(fj, "gain", 0, -48, 48, fw);
    out.push_back(std::move(f));
  }
}

// Settings are read and checked even where the kind does not use them, except vowel and formants,
// which are looked at only for a voice. A bad value costs only that setting, while an unknown kind
// drops the layer.
Layer ReadLayer(const Json& j, Reader& r, const std::string& in) {
  Layer L;
  if (!j.is_object()) {
    r.Fail(in + "expected an object");
    L.gain = 0;
    return L;
  }
  r.Keys(j, {"kind", "wave", "freq", "vibrato", "wander", "color", "rate", "jitter", "vowel", "formants", "breath", "start",
             "duration", "gain", "env", "filters", "drive", "repeat"},
         in);
  const std::string kind = Str(j, "kind");
  if (kind == "tone") L.kind = LayerKind::Tone;
  else if (kind == "noise") L.kind = LayerKind::Noise;
  else if (kind == "creak") L.kind = LayerKind::Creak;
  else if (kind == "crackle") L.kind = LayerKind::Crackle;
  else if (kind == "voice") L.kind = LayerKind::Voice;
  else {
    r.Fail(in + "'kind' must be tone, noise, creak, crackle or voice");
    L.gain = 0;
    return L;
  }
  if (auto w = j.find("wave"); w != j.end()) {
    const std::string s = w->is_string() ? w->get<std::string>() : "";
    if (s == "sine") L.wave = Wave::Sine;
    else if (s == "triangle") L.wave = Wave::Triangle;
    else if (s == "square") L.wave = Wave::Square;
    else if (s == "saw") L.wave = Wave::Saw;
    else r.Fail(in + "'wave' must be sine, triangle, square or saw");
  }
  if (auto c = j.find("color"); c != j.end()) {
    const std::string s = c->is_string() ? c->get<std::string>() : "";
    if (s == "white") L.color = NoiseColor::White;
    else if (s == "pink") L.color = NoiseColor::Pink;
    else if (s == "brown") L.color = NoiseColor::Brown;
    else r.Fail(in + "'color' must be white, pink or brown");
  }
  L.freq = r.ReadCurve(j, "freq", 220, 1, 12000, in);
  L.rate = r.ReadCurve(j, "rate", 30, 0, 20000, in);
  L.jitter = r.Number(j, "jitter", 0, 0, 1, in);
  L.wander = r.Number(j, "wander", 0, 0, 24, in);
  L.breath = r.Number(j, "breath", 0, 0, 1, in);
  if (auto v = j.find("vibrato"); v != j.end()) {
    if (v->is_array() && v->size() == 2 && Finite((*v)[0]) && Finite((*v)[1])) {
      L.vibratoRate = (*v)[0].get<float>();
      L.vibratoDepth = (*v)[1].get<float>();
    } else {
      r.Fail(in + "'vibrato' must be [rate Hz, depth semitones]");
    }
  }
  if (L.kind == LayerKind::Voice) {
    if (auto f = j.find("formants"); f != j.end()) {
      bool good = f->is_array() && !f->empty();
      if (good)
        for (const Json& e : *f) {
          if (!e.is_array() || e.size() != 3 || !Finite(e[0]) || !Finite(e[1]) || !Finite(e[2]) || e[0].get<float>() <= 0 ||
              e[1].get<float>() <= 0) {
            good = false;
            break;
          }
          L.formants.push_back({e[0].get<float>(), e[1].get<float>(), e[2].get<float>()});
        }
      if (!good) {
        r.Fail(in + "'formants' must be [[Hz, bandwidth Hz, gain], ...]");
        L.formants.clear();
      }
    }
    // Read after the formants, so a valid vowel overrides a list given beside it.
    if (auto v = j.find("vowel"); v != j.end()) {
      if (!v->is_string() || !VowelFormants(v->get<std::string>(), L.formants)) r.Fail(in + "'vowel' must be a, e, i, o or u");
    }
    // A voice is the sum of its formants, so an empty list would be silent.
    if (L.formants.empty()) VowelFormants("a", L.formants);
  }
  L.start = r.Number(j, "start", 0, 0, 600, in);
  L.duration = r.Number(j, "duration", -1, 0, 600, in);
  L.gain = r.Number(j, "gain", 1, 0, 100, in);
  L.drive = r.Number(j, "drive", 0, 0, 100, in);
  if (auto e = j.find("env"); e != j.end()) {
    if (e->is_object()) {
      r.Keys(*e, {"attack", "hold", "decay"}, in + "env: ");
      // An object with no settings still shapes the layer: 5 ms of attack, then 0.2 s of decay.
      L.env.kind = Envelope::Kind::Ahd;
      L.env.attack = r.Number(*e, "attack", 0.005f, 0, 600, in + "env: ");
      L.env.hold = r.Number(*e, "hold", 0, 0, 600, in + "env: ");
      L.env.decay = r.Number(*e, "decay", 0.2f, 0, 600, in + "env: ");
    } else if (e->is_array()) {
      // ReadCurve looks its value up by key in an object, so the list is wrapped in one; the key
      // also names it in error messages.
      Json wrap = {{"env", *e}};
      L.env.points = r.ReadCurve(wrap, "env", 1, 0, 10, in);
      // A rejected list leaves no points, and the layer then plays at a steady level of 1.
      L.env.kind = L.env.points.varies() ? Envelope::Kind::Points : Envelope::Kind::None;
    } else {
      r.Fail(in + "'env' must be {attack, hold, decay} or points [[seconds, level], ...]");
    }
  }
  ReadFilters(j, L.filters, r, in);
  if (auto rp = j.find("repeat"); rp != j.end()) {
    if (!rp->is_object()) {
      r.Fail(in + "'repeat' must be an object");
    } else {
      const std::string rw = in + "repeat: ";
      r.Keys(*rp, {"count", "every", "jitter", "gainStep", "pitchStep", "pitchJitter", "gainJitter"}, rw);
      // A fraction is cut off, so 3.9 plays three times. The range starts at 1, so a layer plays
      // at least once.
      L.repeat.count = static_cast<int>(r.Number(*rp, "count", 1, 1, 256, rw));
      L.repeat.every = r.Number(*rp, "every", 0, 0, 600, rw);
      L.repeat.jitter = r.Number(*rp, "jitter", 0, 0, 10, rw);
      L.repeat.gainStep = r.Number(*rp, "gainStep", 1, 0, 4, rw);
      L.repeat.pitchStep = r.Number(*rp, "pitchStep", 1, 0.1f, 10, rw);
      L.repeat.pitchJitter = r.Number(*rp, "pitchJitter", 0, 0, 24, rw);
      L.repeat.gainJitter = r.Number(*rp, "gainJitter", 0, 0, 1, rw);
    }
  }
  return L;
}

// One playing of a layer into `out` from sample `offset`.
void RenderLayer(const Layer& L, float rate, size_t offset, size_t count, float pitchMul, float gainMul, Rng& rng,
                 std::vector<float>& out) {
  // Filters start fresh for each playing, so no ringing carries over from the one before.
  std::vector<Biquad> filters(L.filters.size());
  for (size_t f = 0; f < filters.size(); ++f)
    filters[f].Set(L.filters[f].type, L.filters[f].freq.At(0), L.filters[f].q, L.filters[f].gainDb, rate);
  bool filtersVary = false;
  for (const FilterSpec& f : L.filters) filtersVary = filtersVary || f.freq.varies();

  // Formants move by the square root of the pitch change: four times the pitch raises them only
  // twofold. Q comes from the unshifted values, so the bandwidth widens by the same factor.
  std::vector<Biquad> formants(L.formants.size());
  for (size_t f = 0; f < formants.size(); ++f)
    formants[f].Set(FilterType::Bandpass, L.formants[f].freq * std::sqrt(pitchMul), L.formants[f].freq / L.formants[f].bandwidth, 0,
                    rate);

  // A random starting phase keeps overlapping playings from lining up. It is drawn for every kind
  // of layer, even those that do not use it.
  double phase = rng.Unit();
  float pink[7] = {0, 0, 0, 0, 0, 0, 0};
  float brown = 0;
  // Zero makes the first click fall on the first sample, if the rate is above 0 there.
  double untilClick = 0;
  float wanderNow = 0, wanderTarget = 0;
  int wanderCountdown = 0;
  const float inv = 1.0f / rate;

  // A playing that runs past the end of the buffer is cut off there.
  for (size_t i = 0; i < count && offset + i < out.size(); ++i) {
    const float t = static_cast<float>(i) * inv;
    float f = L.freq.At(t) * pitchMul;
    // Depth is in semitones, so 12 reaches double the frequency at the top of the swing.
    if (L.vibratoDepth != 0) f *= std::pow(2.0f, L.vibratoDepth * std::sin(2 * kPi * L.vibratoRate * t) / 12);
    if (L.wander > 0) {
      // Picks a new random pitch offset every 50 to 150 ms.
      if (--wanderCountdown <= 0) {
        wanderTarget = rng.Signed() * L.wander;
        wanderCountdown = static_cast<int>(rate * (0.05f + 0.1f * rng.Unit()));
      }
      // Closes 0.2% of the gap per sample, so the pitch glides towards its target instead of
      // stepping.
      wanderNow += (wanderTarget - wanderNow) * 0.002f;
      f *= std::pow(2.0f, wanderNow / 12);
    }
    // Half a cycle per sample is the highest pitch the rate can carry. The limit also means that
    // subtracting 1 once is enough to wrap the phase.
    const float dt = std::min(f * inv, 0.5f);
    float s = 0;
    switch (L.kind) {
      case LayerKind::Tone: {
        const float p = static_cast<float>(phase);
        switch (L.wave) {
          case Wave::Sine: s = std::sin(2 * kPi * p); break;
          case Wave::Triangle: s = 1 - 4 * std::fabs(p - 0.5f); break;
          case Wave::Saw: s = 2 * p - 1 - PolyBlep(p, dt); break;
          case Wave::Square: {
            // A square wave jumps up at phase 0 and down at 0.5. q is the phase moved by half a
            // cycle, so the second jump also falls where PolyBlep expects it.
            float q = p + 0.5f;
            if (q >= 1) q -= 1;
            s = (p < 0.5f ? 1.0f : -1.0f) + PolyBlep(p, dt) - PolyBlep(q, dt);
            break;
          }
        }
        phase += dt;
        if (phase >= 1) phase -= 1;
        break;
      }
      case LayerKind::Noise: {
        const float w = rng.Signed();
        if (L.color == NoiseColor::White) {
          s = w;
        } else if (L.color == NoiseColor::Pink) {
          // Smoothed copies of the same noise, each with its own speed, add up to a spectrum that
          // falls gently towards the high end.
          pink[0] = 0.99886f * pink[0] + w * 0.0555179f;
          pink[1] = 0.99332f * pink[1] + w * 0.0750759f;
          pink[2] = 0.96900f * pink[2] + w * 0.1538520f;
          pink[3] = 0.86650f * pink[3] + w * 0.3104856f;
          pink[4] = 0.55000f * pink[4] + w * 0.5329522f;
          pink[5] = -0.7616f * pink[5] - w * 0.0168980f;
          s = (pink[0] + pink[1] + pink[2] + pink[3] + pink[4] + pink[5] + pink[6] + w * 0.5362f) * 0.11f;
          // Stored after the sum, so it takes part in the next sample as a one-sample delay.
          pink[6] = w * 0.115926f;
        } else {
          // The division pulls the running sum back towards 0 and keeps it within -1 to 1. The
          // next line makes up for the level this loses.
          brown = (brown + 0.02f * w) / 1.02f;
          s = brown * 3.5f;
        }
        break;
      }
      case LayerKind::Creak:
      case LayerKind::Crackle: {
        // Only the sample where the countdown runs out gets a pulse and the rest stay 0; the
        // layer's filters can make the pulses ring.
        untilClick -= 1;
        if (untilClick <= 0) {
          const float r = L.rate.At(t) * pitchMul;
          if (r > 0) {
            s = (0.6f + 0.4f * rng.Unit()) * (L.kind == LayerKind::Crackle && rng.Unit() < 0.5f ? -1.0f : 1.0f);
            // At 22050 Hz, 30 clicks per second are 735 samples apart. A creak with jitter 0.2
            // varies that from 588 to 882. A crackle scales it by a random factor averaging about
            // 1, and the floor of 1e-6 keeps the logarithm finite.
            double interval = rate / r;
            if (L.kind == LayerKind::Crackle) interval *= -std::log(std::max(1e-6f, rng.Unit()));  // random arrivals
            else interval *= 1 + L.jitter * rng.Signed();
            untilClick = std::max(1.0, interval);
          } else {
            // With a rate of 0, looks again after 10 ms, so a curve that rises later starts
            // clicking then.
            untilClick = rate * 0.01;
          }
        }
        break;
      }
      case LayerKind::Voice: {
        const float p = static_cast<float>(phase);
        const float glottal = 2 * p - 1 - PolyBlep(p, dt);
        phase += dt * (1 + 0.01f * rng.Signed());  // a little roughness
        if (phase >= 1) phase -= 1;
        const float src = glottal * (1 - L.breath) + rng.Signed() * L.breath;
        // The formants run side by side on the same source and are summed, unlike the layer's
        // filters below, which run one after another.
        for (size_t k = 0; k < formants.size(); ++k) s += formants[k].Process(src) * L.formants[k].gain;
        s *= 2.5f;
        break;
      }
    }
    // Retunes only every 16th sample, about 0.7 ms at 22050 Hz, because the coefficients need
    // sines and cosines.
    if (filtersVary && (i & 15) == 0) {
      for (size_t k = 0; k < filters.size(); ++k)
        if (L.filters[k].freq.varies()) {
          Biquad& b = filters[k];
          const float z1 = b.z1, z2 = b.z2;
          b.Set(L.filters[k].type, L.filters[k].freq.At(t), L.filters[k].q, L.filters[k].gainDb, rate);
          b.z1 = z1, b.z2 = z2;
        }
    }
    for (Biquad& b : filters) s = b.Process(s);
    // Dividing by tanh(1 + drive) keeps an input of 1 at 1 while quieter parts rise: with drive 3,
    // 0.25 becomes about 0.76. It comes before the envelope, so the distortion does not thin out
    // as the sound fades.
    if (L.drive > 0) s = std::tanh(s * (1 + L.drive)) / std::tanh(1 + L.drive);
    out[offset + i] += s * L.env.At(t) * L.gain * gainMul;
  }
}

// A small Schroeder reverb: four damped combs into two all-passes.
void AddReverb(std::vector<float>& buf, float rate, float mix, float decay) {
  // The delay lengths below are meant for 44100 Hz. At 22050 Hz they halve, 1557 to 778, which
  // keeps the echo times the same.
  const float scale = rate / 44100.0f;
  const int combLen[4] = {1557, 1617, 1491, 1422};
  const int apLen[2] = {225, 556};
  std::vector<float> wet(buf.size(), 0.0f);
  for (int c = 0; c < 4; ++c) {
    const size_t n = std::max<size_t>(1, static_cast<size_t>(combLen[c] * scale));
    // Chosen so that the echoes fall by 60 dB in decay seconds. With n = 778, a decay of 1 s and
    // 22050 Hz, each round keeps about 0.78.
    const float g = std::pow(10.0f, -3.0f * static_cast<float>(n) / (decay * rate));
    std::vector<float> line(n, 0.0f);
    float damp = 0;
    size_t pos = 0;
    for (size_t i = 0; i < buf.size(); ++i) {
      const float y = line[pos];
      // Smoothing inside the feedback loop takes some treble away on each round, so high sounds
      // die out sooner.
      damp = y * 0.7f + damp * 0.3f;
      line[pos] = buf[i] + damp * g;
      wet[i] += y * 0.25f;
      pos = (pos + 1) % n;
    }
  }
  // These run one after the other over the wet signal in place, spreading each echo into a denser
  // series.
  for (int a = 0; a < 2; ++a) {
    const size_t n = std::max<size_t>(1, static_cast<size_t>(apLen[a] * scale));
    std::vector<float> line(n, 0.0f);
    size_t pos = 0;
    for (float& x : wet) {
      const float d = line[pos];
      const float y = -0.5f * x + d;
      line[pos] = x + 0.5f * d;
      x = y;
      pos = (pos + 1) % n;
    }
  }
  // The dry sound stays at full level and the wet is added to it. The buffer does not grow, so a
  // tail past its end is lost.
  for (size_t i = 0; i < buf.size(); ++i) buf[i] += wet[i] * mix;
}

}  // namespace

// Returns true only if nothing was reported. On false, out may still hold sound: it is empty when
// the recipe is no object, all zeros when the result is silent, and otherwise the clip made with
// defaults. sampleRate must be above 0.
bool SynthesizeClip(const Json& recipe, std::string_view name, int sampleRate, std::vector<int16_t>& out, const Report& report) {
  Reader r(report, "sound '" + std::string(name) + "'");
  out.clear();
  if (!recipe.is_object()) {
    r.Fail("expected an object with layers");
    return false;
  }
  r.Keys(recipe, {"length", "peak", "seed", "loop", "loopFade", "reverb", "filters", "layers", "about"}, "");
  const float rate = static_cast<float>(sampleRate);
  const float length = r.Number(recipe, "length", 1, 0.01f, 60, "");
  const float peak = r.Number(recipe, "peak", 0.8f, 0.01f, 1, "");
  bool loop = false;
  if (auto l = recipe.find("loop"); l != recipe.end()) {
    if (l->is_boolean()) loop = l->get<bool>();
    else r.Fail("'loop' must be true or false");
  }
  // By default a quarter of the length, at most 0.25 s, so a 0.6 s loop gets 0.15 s. The limit of
  // half the length keeps the blend inside the clip.
  const float loopFade = loop ? r.Number(recipe, "loopFade", std::min(0.25f, length * 0.25f), 0.001f, length * 0.5f, "") : 0.0f;
  // Without a seed the name decides the random details, so renaming such a sound changes them.
  uint64_t seed = Fnv1a(name);
  if (auto s = recipe.find("seed"); s != recipe.end()) {
    if (s->is_number_unsigned()) seed = s->get<uint64_t>();
    else r.Fail("'seed' must be a whole number");
  }

  const size_t clipSamples = static_cast<size_t>(std::lround(length * rate));
  const size_t fadeSamples = static_cast<size_t>(std::lround(loopFade * rate));
  // A loop is rendered past its end by the length of the fade, to have material for the blend
  // below. 2 s at 22050 Hz with 0.25 s of fade is 44100 + 5513 samples.
  std::vector<float> buf(clipSamples + fadeSamples, 0.0f);

  auto layers = recipe.find("layers");
  if (layers == recipe.end() || !layers->is_array() || layers->empty()) {
    r.Fail("'layers' must be a non-empty list");
  } else {
    for (size_t li = 0; li < layers->size(); ++li) {
      const std::string in = "layer " + std::to_string(li) + ": ";
      const Layer L = ReadLayer((*layers)[li], r, in);
      // A skipped layer keeps its place in the numbering, so muting it leaves the random values of
      // the others alone.
      if (L.gain <= 0) continue;
      // Each layer draws from its own generator, so editing one leaves the others as they were.
      Rng rng(seed ^ (0x5851F42D4C957F2Dull * (li + 1)));
      // An explicit duration wins, then the envelope's length, then whatever is left of the clip
      // including the loop's extra part. The default envelope object gives 0.005 + 0.2 = 0.205 s.
      float span = L.duration >= 0 ? L.duration : L.env.Span();
      if (span <= 0) span = std::max(0.0f, length + loopFade - L.start);
      const size_t count = static_cast<size_t>(std::lround(span * rate));
      // These carry the steps from one playing to the next without the jitter. With pitchStep 0.5
      // the third playing is at 0.25.
      float pitch = 1, gain = 1;
      for (int k = 0; k < L.repeat.count; ++k) {
        float at = L.start + L.repeat.every * static_cast<float>(k);
        if (L.repeat.jitter > 0) at = std::max(0.0f, at + L.repeat.jitter * rng.Signed());
        const float p = pitch * std::pow(2.0f, L.repeat.pitchJitter * rng.Signed() / 12);
        // Jitter only lowers the gain: 0.3 gives between 0.7 and 1 times the stepped value.
        const float g = gain * (1 - L.repeat.gainJitter * rng.Unit());
        const size_t offset = static_cast<size_t>(std::lround(at * rate));
        if (offset < buf.size()) RenderLayer(L, rate, offset, count, p, g, rng, buf);
        pitch *= L.repeat.pitchStep;
        gain *= L.repeat.gainStep;
      }
    }
  }

  std::vector<FilterSpec> master;
  ReadFilters(recipe, master, r, "");
  // Each filter passes over the whole mix before the next one starts, so they act in the order of
  // the recipe.
  for (const FilterSpec& f : master) {
    Biquad b;
    b.Set(f.type, f.freq.At(0), f.q, f.gainDb, rate);
    for (size_t i = 0; i < buf.size(); ++i) {
      // The curve's time counts from the start of the clip here, while a layer's filter curve
      // starts again with each playing.
      if (f.freq.varies() && (i & 15) == 0) {
        const float z1 = b.z1, z2 = b.z2;
        b.Set(f.type, f.freq.At(static_cast<float>(i) / rate), f.q, f.gainDb, rate);
        b.z1 = z1, b.z2 = z2;
      }
      buf[i] = b.Process(buf[i]);
    }
  }
  if (auto rv = recipe.find("reverb"); rv != recipe.end()) {
    if (!rv->is_object()) {
      r.Fail("'reverb' must be {\"mix\": 0..1, \"decay\": seconds}");
    } else {
      r.Keys(*rv, {"mix", "decay"}, "reverb: ");
      AddReverb(buf, rate, r.Number(*rv, "mix", 0.25f, 0, 1, "reverb: "), r.Number(*rv, "decay", 1.0f, 0.05f, 20, "reverb: "));
    }
  }

  // Below hearing, a DC offset only eats headroom (brown noise drifts).
  {
    float prevIn = 0, prevOut = 0;
    // Sets the high-pass corner near 20 Hz; at 22050 Hz k is about 0.994.
    const float k = std::exp(-2 * kPi * 20 / rate);
    for (float& x : buf) {
      const float y = x - prevIn + k * prevOut;
      prevIn = x;
      prevOut = y;
      x = y;
    }
  }

  if (loop && fadeSamples > 0) {
    // What plays past the end is blended into the start: the seam is the signal's own flow.
    for (size_t i = 0; i < fadeSamples && i < clipSamples; ++i) {
      // At w = 0 the first sample is wholly the one that followed the end, so the jump back
      // continues the signal. The square roots keep the loudness even for unrelated signals:
      // halfway, each part counts 0.707.
      const float w = static_cast<float>(i) / static_cast<float>(fadeSamples);
      buf[i] = buf[i] * std::sqrt(w) + buf[clipSamples + i] * std::sqrt(1 - w);
    }
  }
  // The extra part has been blended in by now and must not play.
  buf.resize(clipSamples);
  if (!loop) {
    // A hard stop clicks; the last few milliseconds always fade.
    const size_t fade = std::min(clipSamples, static_cast<size_t>(rate * 0.006f));
    // i counts back from the end, so the last sample becomes 0 and the factor rises towards 1
    // going backwards. At 22050 Hz this covers 132 samples.
    for (size_t i = 0; i < fade; ++i) buf[clipSamples - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }

  // The clip is scaled by its loudest sample, so layer gains set only the balance between layers
  // and "peak" sets the final level.
  float maxAbs = 0;
  for (float x : buf) maxAbs = std::max(maxAbs, std::fabs(x));
  if (!(maxAbs > 1e-7f) || !std::isfinite(maxAbs)) {
    // Silence is reported only when nothing else was, since an earlier error may be its cause.
    if (r.ok) r.Fail("renders to silence");
    // Keeps the clip's full length even when silent.
    out.assign(clipSamples, 0);
    return false;
  }
  // With a peak of 0.8 the loudest sample becomes 26214.
  const float scale = peak * 32767.0f / maxAbs;
  out.resize(clipSamples);
  for (size_t i = 0; i < clipSamples; ++i)
    out[i] = static_cast<int16_t>(std::clamp(std::lround(buf[i] * scale), -32767L, 32767L));
  return r.ok;
}

}  // namespace dh
