/*
 * Shows one character model at a time: Start finds the three models and hides two, and each Select
 * button passes its model to Show, which clears the stage before switching that one on.
 */
#include "enemies/ChInfoMain.h"

#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"

namespace duskhouse {

using dh::GameObject;

DH_REFLECT(ChInfoMain) {
  using namespace dh::lookup;
  // The character viewer's models are hidden until chosen.
  t.Looks({
      ObjInactiveToo("GrandMA"), ObjInactiveToo("GrandPA"), ObjInactiveToo("DogGrandPa"),
      Scene("main")});
  t.Op("SelectMa", &ChInfoMain::SelectMa)
      .Op("SelectPa", &ChInfoMain::SelectPa)
      .Op("SelectDog", &ChInfoMain::SelectDog)
      .Op("SelectSon", &ChInfoMain::SelectSon)
      .Op("BackMenu", &ChInfoMain::BackMenu);
}

void ChInfoMain::Start() {
  dh::World& w = world();
  // The lookup includes inactive objects, so a model the scene keeps switched off is still found.
  Ma = w.FindIncludingInactive("GrandMA");
  Pa = w.FindIncludingInactive("GrandPA");
  Dog = w.FindIncludingInactive("DogGrandPa");
  if (!Ma || !Pa || !Dog)
    dh::Log::Error(
        "ChInfoMain on '" + gameObject().name() +
        "': the scene lacks 'GrandMA', 'GrandPA' or 'DogGrandPa'; its button shows nothing");
  // The granny's own active state is left as the scene has it.
  if (GameObject* pa = Pa.get()) pa->SetActive(false);
  if (GameObject* dog = Dog.get()) dog->SetActive(false);
}

void ChInfoMain::HideAll() {
  if (GameObject* ma = Ma.get()) ma->SetActive(false);
  if (GameObject* pa = Pa.get()) pa->SetActive(false);
  if (GameObject* dog = Dog.get()) dog->SetActive(false);
}

void ChInfoMain::Show(GameObject* model) {
  // Hiding comes first even for the model on stage: switching it off and on runs
  // ChInfoModel::OnEnable, which clears AnimT2 and sets the walk flag anew.
  HideAll();
  if (model) model->SetActive(true);
}

void ChInfoMain::SelectMa() { Show(Ma.get()); }
void ChInfoMain::SelectPa() { Show(Pa.get()); }
void ChInfoMain::SelectDog() { Show(Dog.get()); }
void ChInfoMain::SelectSon() { Show(Son.get()); }
void ChInfoMain::BackMenu() { world().scenes().LoadScene("main"); }

}  // namespace duskhouse
