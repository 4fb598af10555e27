#include "state/StateComponents.h"

#include "menus/ChangeLanguage.h"
#include "menus/VariblesGlobalText.h"
#include "services/ADSS.h"
#include "state/CanvasBlack.h"
#include "state/Destroy.h"
#include "state/FPS.h"
#include "state/GameLoad.h"
#include "state/IcoCamera.h"
#include "state/LightChange.h"
#include "state/NoRender.h"
#include "state/Pictures.h"
#include "state/RotateFlareHolder.h"
#include "state/VariblesGlobal.h"
#include "state/infoboxText.h"

namespace duskhouse {

void RegisterStateComponents() {
  VariblesGlobal::StaticType();
  GameLoad::StaticType();
  infoboxText::StaticType();
  CanvasBlack::StaticType();
  IcoCamera::StaticType();
  Destroy::StaticType();
  LightChange::StaticType();
  NoRender::StaticType();
  RotateFlareHolder::StaticType();
  FPS::StaticType();
  VariblesGlobalText::StaticType();
  Pictures::StaticType();
  ChangeLanguage::StaticType();
  ADSS::StaticType();
}

}  // namespace duskhouse
