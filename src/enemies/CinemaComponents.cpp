#include "enemies/CinemaComponents.h"

#include "enemies/BadEndActors.h"
#include "enemies/CameraFilm.h"
#include "enemies/CameraFinish.h"
#include "enemies/ChInfoMain.h"
#include "enemies/ChInfoModels.h"
#include "enemies/Game2Canoe.h"
#include "enemies/PromoGame2.h"
#include "enemies/PromoStart.h"
#include "enemies/bmwx5.h"
#include "enemies/chapter1grandpa1.h"
#include "enemies/chapter1granny1.h"
#include "enemies/game2FinishTaxi.h"
#include "enemies/game2WalkFinish.h"

namespace duskhouse {

void RegisterCinemaComponents() {
  chapter1granny1::StaticType();
  chapter1granny1granny::StaticType();
  chapter1grandpa1::StaticType();
  chapter1grandpa1grandpa::StaticType();
  chapter1dog1::StaticType();
  chapter1dog2::StaticType();
  chapter1dog3::StaticType();
  PromoStart::StaticType();
  PromoGame2::StaticType();
  CameraFilm::StaticType();
  CameraFinish::StaticType();
  Game2Canoe::StaticType();
  game2WalkFinish::StaticType();
  game2FinishTaxi::StaticType();
  bmwx5::StaticType();
  ChInfoMain::StaticType();
  ChInfoMa::StaticType();
  ChInfoPa::StaticType();
  ChInfoDog::StaticType();
}

}  // namespace duskhouse
