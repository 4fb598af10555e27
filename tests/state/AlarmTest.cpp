#include <gtest/gtest.h>

#include "enemies/HumanPa.h"
#include "state/Alarm.h"

namespace {

using duskhouse::Alarm;
using duskhouse::HumanPa;

bool armed = false;
int raised = 0;

TEST(Alarm, TheGuardAnswersAndWithoutOneNothingIsArmed) {
  // The grandpa registered himself as the guard: the zones read and write his statics.
  HumanPa::ResetStatics();
  HumanPa::CameraPosition = false;
  EXPECT_FALSE(Alarm::Armed());
  HumanPa::CameraPosition = true;
  EXPECT_TRUE(Alarm::Armed());
  Alarm::Raise();
  EXPECT_EQ(HumanPa::State2, 1);

  const Alarm::Guard grandpa = Alarm::guard();
  Alarm::SetGuard({[] { return armed; }, [] { ++raised; }});
  armed = true;
  EXPECT_TRUE(Alarm::Armed());
  Alarm::Raise();
  EXPECT_EQ(raised, 1);

  Alarm::SetGuard({});
  EXPECT_FALSE(Alarm::Armed()) << "no guard: never armed";
  Alarm::Raise();  // and an alarm goes unheard
  EXPECT_EQ(raised, 1);

  // Back to the grandpa for the tests that follow.
  Alarm::SetGuard(grandpa);
  HumanPa::ResetStatics();
}

}  // namespace
