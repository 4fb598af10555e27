// The victory driver of the chapter-2 ending ("final2"): the first panel comes up 18 seconds
// after the scene starts, the ending sounds "Finish1" and "Finish2" fade while it is up, and
// the second panel follows at 28 seconds. Its two buttons lead back to the main menu or to
// the game's store page.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace dh {
class AudioSource;
}  // namespace dh

namespace duskhouse {

class Game2FinishPromo : public dh::Component {
  DH_COMPONENT(Game2FinishPromo, Component)
 public:
  dh::Ref<dh::GameObject> Panel1;  // scene: first panel
  dh::Ref<dh::GameObject> Panel2;  // scene: second panel
  float Timer1 = 18;               // seconds to the first panel
  float Timer2 = 28;               // seconds to the second panel
  int State = 0;                   // 0 none shown, 1 first panel up, 2 second panel up

  void Start() override;
  void Update() override;
  // Puts up the loading panel and loads "main".
  void ButtonMainMenu();
  // Opens the game's page in the store app.
  void RateGame();

 private:
  void FadeFinishSounds(float dt);

  dh::Ref<dh::AudioSource> finish_[2];  // "Finish1", "Finish2", looked up until found
};

}  // namespace duskhouse
