/*
 * Runs a delayed scene load from a name, a timer and a state number. Choosing a chapter only
 * stores the name; the per-frame update notices it, counts time and issues the load.
 */
#include "menus/selectchapter.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/MenuUi.h"
#include "state/UiElements.h"

namespace duskhouse {

DH_REFLECT(selectchapter) {
  using namespace dh::lookup;
  t.Looks({
      Field(Scene("NameChapter")), Scene("game"), Scene("game2"), Scene("game3"),
      Res(MenuUi::kLoadingResource), Obj(UiElements::kCanvas)});
  t.Field("NameChapter", &selectchapter::NameChapter)
      .Field("state", &selectchapter::state)
      .Field("timerLoad", &selectchapter::timerLoad)
      .Op("Chapter1", &selectchapter::Chapter1)
      .Op("Chapter2", &selectchapter::Chapter2)
      .Op("Chapter3", &selectchapter::Chapter3)
      .Op("Story1", &selectchapter::Story1)
      .Op("Story2", &selectchapter::Story2)
      .Op("SetLoading", &selectchapter::SetLoading);
}

void selectchapter::Update() {
  if (!NameChapter.empty()) {
    // Only an idle chooser becomes "requested": after the load is issued it stays issued.
    if (state == 0) state = 1;
    timerLoad += world().time().deltaTime();
  }
  // The comparison is strict: with frames of 0.25 s the timer reads 1.0 on the fourth and the load
  // comes on the fifth, at 1.25. The timer runs on afterwards, so it is state 2 that prevents a
  // second load.
  if (timerLoad > kLoadDelay && state == 1) {
    state = 2;
    world().scenes().LoadScene(NameChapter);
  }
}

void selectchapter::Choose(const char* scene) {
  SetLoading();
  NameChapter = scene;
}

void selectchapter::Chapter1() { Choose("game"); }
void selectchapter::Chapter2() { Choose("game2"); }
void selectchapter::Chapter3() { Choose("game3"); }
// The story handlers leave NameChapter, state and the timer untouched, so they neither start nor
// cancel a countdown.
void selectchapter::Story1() { world().scenes().LoadScene("game"); }
void selectchapter::Story2() { world().scenes().LoadScene("game2"); }
void selectchapter::SetLoading() { MenuUi::ShowLoadingPanel(world()); }

}  // namespace duskhouse
