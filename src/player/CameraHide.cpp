/*
 * Hiding swaps the view to a camera kept off since the scene started and sets the shared
 * PlayerHide flag. HideMe does not check the gate itself, so a direct call hides the player even
 * while he is seen.
 */
#include "player/CameraHide.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "player/ShowMe.h"
#include "render/Camera.h"
#include "state/Noise.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using VG = VariblesGlobal;

DH_REFLECT(CameraHide) {
  using namespace dh::lookup;
  t.Looks({Res("UI/icoShowMe"), Res("Sound/SoundCabinet"), Obj(UiElements::kCanvas)});
  t.Field("CallGrandMA", &CameraHide::CallGrandMA).Op("HideMe", &CameraHide::HideMe);
}

CameraHide::CameraHide() : ClickInteract({4, nullptr, VariblesGlobalText::Text4}) {}

void CameraHide::OnSceneStart() {
  Cam = gameObject().GetComponent<dh::Camera>();
  if (Cam) Cam->SetEnabled(false);
}

bool CameraHide::GateOpen() const { return VG::MaSee == 0 && VG::PaSee == 0; }

void CameraHide::HideMe() {
  // With CallGrandMA off no random number is drawn; with it on, one draw in three makes a noise
  // where the player stands.
  if (CallGrandMA && world().random().Range(0, kCallOdds) == 0) {
    if (dh::GameObject* player = Player.get()) Noise::Make(player->transform().position());
  }
  if (dh::GameObject* button = UiElements::Show(world(), "UI/icoShowMe", "icoShowMe"))
    if (auto* showMe = button->GetComponent<ShowMe>()) showMe->Cam = Cam.get();
  world().Instantiate("Sound/SoundCabinet");
  VG::PlayerHide = 1;
  if (Cam) Cam->SetEnabled(true);
}

}  // namespace duskhouse
