#include "StateTestSetup.h"

#include "engine/Engine.h"
#include "menus/ChangeLanguage.h"
#include "menus/VariblesGlobalText.h"
#include "services/ADSS.h"
#include "state/CanvasBlack.h"
#include "state/Destroy.h"
#include "state/FPS.h"
#include "state/GameLoad.h"
#include "state/RotateFlareHolder.h"
#include "state/VariblesGlobal.h"

namespace dhtest {

void RegisterStateClasses() {
  dh::RegisterEngineComponents();
  duskhouse::VariblesGlobal::StaticType();
  duskhouse::GameLoad::StaticType();
  duskhouse::Destroy::StaticType();
  duskhouse::CanvasBlack::StaticType();
  duskhouse::RotateFlareHolder::StaticType();
  duskhouse::FPS::StaticType();
  duskhouse::VariblesGlobalText::StaticType();
  duskhouse::ChangeLanguage::StaticType();
  duskhouse::ADSS::StaticType();
}

}  // namespace dhtest
