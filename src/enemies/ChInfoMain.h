// The character viewer ("infocharacter"): one of the three models "GrandMA", "GrandPA" and
// "DogGrandPa" is shown at a time on the turntable; the screen's buttons call the operations
// below. The granny is shown first. There is no fourth model: `Son` is never set and
// SelectSon leaves the stage empty.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace duskhouse {

class ChInfoMain : public dh::Component {
  DH_COMPONENT(ChInfoMain, Component)
 public:
  dh::Ref<dh::GameObject> Ma;   // "GrandMA"
  dh::Ref<dh::GameObject> Pa;   // "GrandPA"
  dh::Ref<dh::GameObject> Dog;  // "DogGrandPa"
  dh::Ref<dh::GameObject> Son;  // never set

  void Start() override;

  // Buttons. Each Select hides all three and shows one, so choosing the model already shown
  // starts its walk again.
  void SelectMa();
  void SelectPa();
  void SelectDog();
  void SelectSon();
  void BackMenu();  // loads "main"
  void HideAll();

 private:
  void Show(dh::GameObject* model);
};

}  // namespace duskhouse
