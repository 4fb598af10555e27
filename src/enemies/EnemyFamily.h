// The family table: one row of constants per enemy, read by the frame they share
// (EnemyPattern). The rows sit side by side in EnemyFamily.cpp so that what sets the granny,
// the grandpa and the dog apart can be read in one place.
#pragma once

#include "enemies/EnemyPattern.h"

namespace duskhouse {

struct EnemyFamily {
  static const EnemyRow Granny;   // HumanMa
  static const EnemyRow Grandpa;  // HumanPa
  static const EnemyRow Dog;      // DogGrandpa
};

}  // namespace duskhouse
