/*
 * Draws integers, floats and points from one 64-bit Mersenne Twister; each draw advances the
 * shared engine, so a seeded run repeats only while the order of calls stays the same.
 */
#include "core/Random.h"

#include <chrono>

namespace dh {

Random::Random() { SeedUnpredictably(); }
Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) { engine_.seed(seed); }

void Random::SeedUnpredictably() {
  std::random_device rd;
  uint64_t s = (static_cast<uint64_t>(rd()) << 32) ^ rd();
  // The standard lets random_device be deterministic, so the clock is mixed in.
  s ^= static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  engine_.seed(s);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first because max - min can overflow an int: -2000000000 to 2000000000 spans
  // 4000000000.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  std::uniform_int_distribution<uint64_t> d(0, span - 1);
  return static_cast<int>(min + static_cast<int64_t>(d(engine_)));
}

float Random::value() {
  // 2^24 + 1 equally likely steps so that both 0 and 1 can come out.
  std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
  return static_cast<float>(d(engine_)) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  float v = min + (max - min) * value();
  // Rounding in the sum can land just above max.
  return v > max ? max : v;
}

Vec3 Random::insideUnitSphere() {
  // Rejection sampling: about 52% of the cube's points lie inside the sphere, so 64 straight
  // misses are practically impossible.
  for (int i = 0; i < 64; ++i) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
  return {};
}

}  // namespace dh
