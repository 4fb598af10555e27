/*
 * Cutting the cable acts by scene: OnSceneStart stores the scene name and the lamp, and TakeObject
 * later branches on them.
 */
#include "world/RedCabel.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "state/VariblesGlobal.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

DH_REFLECT(RedCabel) {
  using namespace dh::lookup;
  // Only chapter 2's cable has a lamp to light.
  t.Looks({
      InScene("game2", Obj("CodeDoorGreen")), InScene("game2", Res("sound/SoundElectricalReset"))});
}

void RedCabel::OnSceneStart() {
  sceneName = world().scenes().activeSceneName();
  if (sceneName == "game2") {
    // Find misses objects that are switched off, so the reference must be taken before
    // SetActive(false); TakeObject lights the lamp through it.
    CodeDoorGreen = world().Find("CodeDoorGreen");
    if (dh::GameObject* lamp = CodeDoorGreen.get())
      lamp->SetActive(false);
    else
      dh::Log::Error("RedCabel on '" + gameObject().name() +
                     "': no \"CodeDoorGreen\" lamp in the scene; cutting the cable shows no lamp");
  }
}

void RedCabel::TakeObject() {
  // In a scene named neither "game" nor "game2" the cable is simply destroyed.
  if (sceneName == "game") VariblesGlobal::Camera01 = 1;
  if (sceneName == "game2") {
    VariblesGlobal::game2_OpenDoor = 1;
    world_fx::PlaySound(world(), "sound/SoundElectricalReset");
    if (dh::GameObject* lamp = CodeDoorGreen.get()) lamp->SetActive(true);
  }
  world().Destroy(&gameObject());
}

}  // namespace duskhouse
