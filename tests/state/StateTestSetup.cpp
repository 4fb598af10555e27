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
  dh::VariblesGlobal::StaticType();
  dh::GameLoad::StaticType();
  dh::Destroy::StaticType();
  dh::CanvasBlack::StaticType();
  dh::RotateFlareHolder::StaticType();
  dh::FPS::StaticType();
  dh::VariblesGlobalText::StaticType();
  dh::ChangeLanguage::StaticType();
  dh::ADSS::StaticType();
}

}  // namespace dhtest
