// The engine's one random generator. Seeded unpredictably unless a seed is given (tests and
// `--seed`), so seeded runs repeat exactly.
#pragma once

#include <cstdint>
#include <random>

#include "math/Vec.h"

namespace dh {

class Random {
 public:
  Random();                      // unpredictable seed
  explicit Random(uint64_t seed);
  void Seed(uint64_t seed);
  void SeedUnpredictably();

  // min inclusive, max exclusive; max <= min gives min.
  int Range(int min, int max);
  // Both ends included; max < min swaps them.
  float Range(float min, float max);
  // 0..1, both ends included.
  float value();
  Vec3 insideUnitSphere();

 private:
  std::mt19937_64 engine_;
};

}  // namespace dh
