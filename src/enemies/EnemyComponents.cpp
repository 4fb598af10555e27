#include "enemies/EnemyComponents.h"

#include "enemies/DogGrandpa.h"
#include "enemies/DogMost.h"
#include "enemies/HumanMa.h"
#include "enemies/HumanPa.h"

namespace duskhouse {

void RegisterEnemyComponents() {
  HumanMa::StaticType();
  HumanPa::StaticType();
  DogGrandpa::StaticType();
  DogMost::StaticType();
}

}  // namespace duskhouse
