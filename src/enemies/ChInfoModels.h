// The three models of the character viewer: the granny (ChInfoMa), the grandpa (ChInfoPa) and
// the dog (ChInfoDog). Each plays its walk and turns on the turntable at 40 degrees per second;
// none has any of the enemies' behaviour. Their catch cameras are switched off at scene start
// and the humans' footstep loops silenced. Every time a model is shown again its walk flag is
// set anew (the animator starts over), while its turntable angle carries on.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Ref.h"

namespace dh {
class Animator;
class AudioSource;
}  // namespace dh

namespace duskhouse {

class ChInfoModel : public dh::Component {
  DH_COMPONENT(ChInfoModel, Component)
 public:
  static constexpr float kTurnRate = 40.0f;  // degrees per second

  dh::Ref<dh::AudioSource> StepSound;  // the model's footstep source
  std::string AnimT2;                  // the flag last set
  float Yrot = 0;                      // the turntable angle, degrees

  void OnEnable() override;
  void Start() override;
  void Update() override;

 protected:
  virtual dh::Ref<dh::GameObject>& CatchCamera() = 0;
  virtual const char* CatchCameraName() const = 0;
  virtual const char* WalkFlag() const { return "walk"; }
  virtual const char* const* Flags() const;
  virtual bool Human() const { return true; }

 private:
  void SetAnimate(const char* AnimT);
  dh::Ref<dh::Animator> animator_;
};

class ChInfoMa : public ChInfoModel {
  DH_COMPONENT(ChInfoMa, ChInfoModel)
 public:
  dh::Ref<dh::GameObject> CameraGrandMA;  // "CameraGrandMA"

 protected:
  dh::Ref<dh::GameObject>& CatchCamera() override { return CameraGrandMA; }
  const char* CatchCameraName() const override { return "CameraGrandMA"; }
};

class ChInfoPa : public ChInfoModel {
  DH_COMPONENT(ChInfoPa, ChInfoModel)
 public:
  dh::Ref<dh::GameObject> CameraGrandPA;  // "CameraGrandPA"

 protected:
  dh::Ref<dh::GameObject>& CatchCamera() override { return CameraGrandPA; }
  const char* CatchCameraName() const override { return "CameraGrandPA"; }
};

class ChInfoDog : public ChInfoModel {
  DH_COMPONENT(ChInfoDog, ChInfoModel)
 public:
  dh::Ref<dh::GameObject> CameraGrandMA;  // the dog's catch camera "CameraDogPA"

  void Start() override;

 protected:
  dh::Ref<dh::GameObject>& CatchCamera() override { return CameraGrandMA; }
  const char* CatchCameraName() const override { return "CameraDogPA"; }
  const char* WalkFlag() const override { return "isWalking2"; }
  const char* const* Flags() const override;
  bool Human() const override { return false; }
};

}  // namespace duskhouse
