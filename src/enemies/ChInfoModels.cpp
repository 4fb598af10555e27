#include "enemies/ChInfoModels.h"

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/CinemaShot.h"

namespace duskhouse {

using dh::GameObject;

DH_REFLECT(ChInfoModel) {
  t.Field("StepSound", &ChInfoModel::StepSound)
      .Field("AnimT2", &ChInfoModel::AnimT2)
      .Field("Yrot", &ChInfoModel::Yrot);
}
DH_REFLECT(ChInfoMa) {
  using namespace dh::lookup;
  // Each model's catch camera is its own child or, hidden, elsewhere in the scene.
  t.Looks({ObjInactiveToo("CameraGrandMA")});
  t.Field("CameraGrandMA", &ChInfoMa::CameraGrandMA);
}
DH_REFLECT(ChInfoPa) {
  using namespace dh::lookup;
  t.Looks({ObjInactiveToo("CameraGrandPA")});
  t.Field("CameraGrandPA", &ChInfoPa::CameraGrandPA);
}
DH_REFLECT(ChInfoDog) {
  using namespace dh::lookup;
  t.Looks({ObjInactiveToo("CameraDogPA")});
  t.Field("CameraGrandMA", &ChInfoDog::CameraGrandMA);
}

const char* const* ChInfoModel::Flags() const { return CinemaShot::kHumanFlags; }
const char* const* ChInfoDog::Flags() const { return CinemaShot::kDogFlags; }

void ChInfoModel::SetAnimate(const char* AnimT) {
  // The viewer shows a model before its Start has run (OnEnable comes first).
  if (!animator_) animator_ = gameObject().GetComponentInChildren<dh::Animator>(true);
  CinemaShot::SetAnimate(animator_.get(), AnimT2, AnimT, Flags());
}

void ChInfoModel::OnEnable() {
  // Shown again: the animator has started over, so its walk flag must be set again.
  AnimT2.clear();
  SetAnimate(WalkFlag());
}

void ChInfoModel::Start() {
  StepSound = gameObject().GetComponent<dh::AudioSource>();
  // The catch camera is the model's own child; the scene keeps it switched off, so it is
  // looked up among the hidden objects too.
  dh::Transform* child = transform().Find(CatchCameraName());
  CatchCamera() = child ? &child->gameObject() : world().FindIncludingInactive(CatchCameraName());
  SetAnimate(WalkFlag());
  if (GameObject* camera = CatchCamera().get())
    camera->SetActive(false);
  else
    dh::Log::Error(std::string(type().name()) + " on '" + gameObject().name() + "': no '" +
                   CatchCameraName() + "' to switch off");
  if (Human())
    if (dh::AudioSource* steps = StepSound.get()) steps->SetVolume(0);
}

void ChInfoDog::Start() {
  dh::Log::Game("111");
  ChInfoModel::Start();
}

void ChInfoModel::Update() {
  Yrot += kTurnRate * world().time().deltaTime();
  const dh::Vec3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, Yrot, e.z});
}

}  // namespace duskhouse
