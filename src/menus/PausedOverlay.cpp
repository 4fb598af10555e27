/*
 * PauseButton closes the settings panel and asks for the overlay, whose Start stops the clock and
 * pauses the audio. It first records both earlier states, and Release puts them back. Release is
 * reached from Resume and from OnDestroy, with holding_ making sure that one Start is undone only
 * once.
 */
#include "menus/PausedOverlay.h"

#include <vector>

#include "audio/AudioSystem.h"
#include "core/GameObject.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "state/GameTexts.h"
#include "state/UiElements.h"
#include "ui/Text.h"

namespace duskhouse {

DH_REFLECT(PausedOverlay) {
  using namespace dh::lookup;
  t.Looks({Child("TextPaused"), Child("TextResume")});
  t.Op("Resume", &PausedOverlay::Resume);
}

DH_REFLECT(PauseButton) {
  using namespace dh::lookup;
  t.Looks({Obj("PanelSetup"), Res(PausedOverlay::kResource), Optional(Obj(PausedOverlay::kName)),
           Obj(UiElements::kCanvas)});
  t.Op("Pause", &PauseButton::Pause);
}

void PauseButton::Start() {
  std::vector<dh::Text*> texts;
  gameObject().GetComponentsInChildren(texts);
  for (dh::Text* t : texts) t->text = GameTexts::PauseButton;
}

void PauseButton::Pause() {
  if (dh::GameObject* panel = world().Find("PanelSetup")) world().Destroy(panel);
  PausedOverlay::Show(world());
}

void PausedOverlay::Show(dh::World& world) {
  // A second overlay would record time scale 0 and paused audio as the state to restore, so the
  // game could stay frozen after both were gone.
  if (world.Find(kName)) return;
  UiElements::Show(world, kResource, kName);
}

void PausedOverlay::Start() {
  // The old scale must be read before it is set to 0. A game running at 0.5 gets 0.5 back, not 1.
  scaleBefore_ = world().time().timeScale();
  world().time().SetTimeScale(0);
  if (dh::AudioSystem* audio = world().Get<dh::AudioSystem>()) {
    audioPausedBefore_ = audio->paused();
    audio->SetPaused(true);
  }
  holding_ = true;
  std::vector<dh::Text*> texts;
  gameObject().GetComponentsInChildren(texts);
  for (dh::Text* t : texts) {
    if (t->gameObject().name() == "TextPaused") t->text = GameTexts::Paused;
    if (t->gameObject().name() == "TextResume") t->text = GameTexts::PausedResume;
  }
}

void PausedOverlay::Release() {
  // Resume releases and then destroys the object, so OnDestroy comes here again; without this test
  // it would write the old values over later changes. It also covers an overlay destroyed before
  // its Start ran.
  if (!holding_) return;
  holding_ = false;
  world().time().SetTimeScale(scaleBefore_);
  if (dh::AudioSystem* audio = world().Get<dh::AudioSystem>()) audio->SetPaused(audioPausedBefore_);
}

void PausedOverlay::Resume() {
  Release();
  world().Destroy(&gameObject());
}

// A scene change takes the overlay with it: the clock and the sounds are given back then too.
void PausedOverlay::OnDestroy() { Release(); }

}  // namespace duskhouse
