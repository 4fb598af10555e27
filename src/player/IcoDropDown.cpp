/*
 * Turns a press into a drop request: once SelectObject is empty, MeHuman finishes the item whose
 * name it still keeps in SelectObjectOld.
 */
#include "player/IcoDropDown.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "services/ADSS.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

DH_REFLECT(IcoDropDown) {
  using namespace dh::lookup;
  t.Looks({Res("Sound/SoundPut")});
  t.Op("ClickIco", &IcoDropDown::ClickIco);
}

void IcoDropDown::ClickIco() {
  ADSS::Ins(world())->ShowCustomAd();
  VariblesGlobal::SelectObject.clear();
  VariblesGlobal::ActionDropDown = 1;
  world().Instantiate("Sound/SoundPut");
}

}  // namespace duskhouse
