/*
 * Steps an ending screen through three states driven by two countdowns: no panel, first panel with
 * the finish sounds fading, then second panel. Start sets the labels and hides both panels, and
 * Update only ever moves State forward. Two button operations, registered by name, lead to the
 * main scene or the store page.
 */
#include "world/Game2FinishPromo.h"

#include "audio/AudioSource.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "menus/FinishUi.h"
#include "menus/MenuUi.h"
#include "menus/VariblesGlobalText.h"
#include "state/UiElements.h"

namespace duskhouse {

namespace {
constexpr const char* kFinishSounds[2] = {"Finish1", "Finish2"};
}  // namespace

DH_REFLECT(Game2FinishPromo) {
  using namespace dh::lookup;
  // The finish sounds may start late; they are looked for every frame until found.
  t.Looks({
      Obj("TextRate"), Obj("TextMain"), Obj("FinishText"), Optional(Obj("Finish1")),
      Optional(Obj("Finish2")), Res(MenuUi::kLoadingResource), Obj(UiElements::kCanvas),
      Scene("main")});
  t.Field("Panel1", &Game2FinishPromo::Panel1)
      .Field("Panel2", &Game2FinishPromo::Panel2)
      .Field("Timer1", &Game2FinishPromo::Timer1)
      .Field("Timer2", &Game2FinishPromo::Timer2)
      .Field("State", &Game2FinishPromo::State)
      .Op("ButtonMainMenu", &Game2FinishPromo::ButtonMainMenu)
      .Op("RateGame", &Game2FinishPromo::RateGame);
}

void Game2FinishPromo::Start() {
  dh::World& w = world();
  MenuUi::SetLabel(w, "TextRate", VariblesGlobalText::Text30, "Game2FinishPromo");
  MenuUi::SetLabel(w, "TextMain", VariblesGlobalText::Text31, "Game2FinishPromo");
  MenuUi::SetLabel(w, "FinishText", VariblesGlobalText::Text29, "Game2FinishPromo");
  State = 0;
  if (dh::GameObject* p = Panel1.get()) p->SetActive(false);
  if (dh::GameObject* p = Panel2.get()) p->SetActive(false);
}

void Game2FinishPromo::Update() {
  const float dt = world().time().deltaTime();
  Timer1 -= dt;
  if (Timer1 < 0 && State == 0) {
    State = 1;
    if (dh::GameObject* p = Panel1.get()) p->SetActive(true);
  }
  if (State == 1) FadeFinishSounds(dt);
  // Both timers run from the first frame, not one after the other: with 5 and 8 the second panel
  // follows the first by about 3 seconds.
  Timer2 -= dt;
  // Requiring State 1 keeps the order even if Timer2 is the shorter; both panels then appear in
  // the same frame. Moving to State 2 also ends the fade.
  if (Timer2 < 0 && State == 1) {
    State = 2;
    if (dh::GameObject* p = Panel2.get()) p->SetActive(true);
  }
}

void Game2FinishPromo::FadeFinishSounds(float dt) {
  for (int i = 0; i < 2; ++i) {
    dh::AudioSource* source = finish_[i].get();
    if (!source) {
      // The ending scene may start these sounds late; the name index makes the look-up cheap.
      dh::GameObject* go = world().Find(kFinishSounds[i]);
      if (!go) continue;
      source = go->GetComponent<dh::AudioSource>();
      // Keeps the source so later frames skip the look-up; while none is found, the search is
      // repeated on the next fading frame.
      finish_[i] = source;
      if (!source) continue;
    }
    // Volume drops by one unit per second whatever the frame rate, so a sound at 0.5 reaches zero
    // in about half a second.
    source->SetVolume(source->volume - dt);
  }
}

void Game2FinishPromo::ButtonMainMenu() {
  MenuUi::ShowLoadingPanel(world());
  world().scenes().LoadScene("main");
}

void Game2FinishPromo::RateGame() {
  world().app().OpenURL(FinishUi::StoreAppAddress(world().app().identifier()));
}

}  // namespace duskhouse
