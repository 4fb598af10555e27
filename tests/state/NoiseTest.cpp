// The noise hub: every registered listener hears every noise, once, in the order it listened.
#include <gtest/gtest.h>

#include <vector>

#include "core/Log.h"
#include "math/Vec.h"
#include "state/Noise.h"

namespace {

using dh::Vec3;
using duskhouse::Noise;

// The list lasts the whole process, so these listeners only record what they hear.
std::vector<int> gOrder;
Vec3 gFirstHeard, gSecondHeard;
void First(Vec3 at) {
  gFirstHeard = at;
  gOrder.push_back(1);
}
void Second(Vec3 at) {
  gSecondHeard = at;
  gOrder.push_back(2);
}

TEST(Noise, EveryListenerHearsEachNoiseOnceInTheOrderItListened) {
  ASSERT_TRUE(Noise::Listen(&First));
  ASSERT_TRUE(Noise::Listen(&Second));
  EXPECT_TRUE(Noise::Listen(&First)) << "a repeat is accepted and ignored";
  EXPECT_TRUE(Noise::Listening(&Second));

  gOrder.clear();
  Noise::Make({3, 0, -2});
  EXPECT_EQ(gFirstHeard, Vec3(3, 0, -2));
  EXPECT_EQ(gSecondHeard, Vec3(3, 0, -2));
  EXPECT_EQ(gOrder, (std::vector<int>{1, 2})) << "each heard it once";
}

TEST(Noise, ANullListenerIsRefusedWithOneLine) {
  dh::LogCapture log;
  EXPECT_FALSE(Noise::Listen(nullptr));
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_FALSE(Noise::Listening(nullptr));
  Noise::Make({1, 1, 1});  // and nothing breaks
}

}  // namespace
