#include "StateTestSetup.h"

#include "engine/Engine.h"
#include "menus/ChangeLanguage.h"
#include "menus/VariblesGlobalText.h"
#include "state/VariblesGlobal.h"

namespace dhtest {

void RegisterStateClasses() {
  dh::RegisterEngineComponents();
  dh::VariblesGlobal::StaticType();
  dh::VariblesGlobalText::StaticType();
  dh::ChangeLanguage::StaticType();
}

}  // namespace dhtest
