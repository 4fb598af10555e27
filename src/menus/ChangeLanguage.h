// The language panel's buttons. The message table holds one language, so a choice is only
// recorded (VariblesGlobal::SelectLanguage, read by nothing) before going back to the main
// menu; the texts on screen stay the same.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class ChangeLanguage : public dh::Component {
  DH_COMPONENT(ChangeLanguage, Component)
 public:
  void aEnglish();
  void aRussian();
  void aGerman();
  void aTurkish();
  void aSpanish();
  void aJapanese();
  // Back to the main menu "main", replacing the current scene.
  void BackButon();

 private:
  void Choose(const char* language);
};

}  // namespace duskhouse
