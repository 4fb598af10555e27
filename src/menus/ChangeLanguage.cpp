/*
 * Each language button passes its fixed name to Choose, which records it in VariblesGlobal and
 * then leaves through BackButon, the same exit the back button uses.
 */
#include "menus/ChangeLanguage.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

DH_REFLECT(ChangeLanguage) {
  using namespace dh::lookup;
  t.Looks({Scene("main")});
  t.Op("aEnglish", &ChangeLanguage::aEnglish)
      .Op("aRussian", &ChangeLanguage::aRussian)
      .Op("aGerman", &ChangeLanguage::aGerman)
      .Op("aTurkish", &ChangeLanguage::aTurkish)
      .Op("aSpanish", &ChangeLanguage::aSpanish)
      .Op("aJapanese", &ChangeLanguage::aJapanese)
      .Op("BackButon", &ChangeLanguage::BackButon);
}

void ChangeLanguage::aEnglish() { Choose("English"); }
void ChangeLanguage::aRussian() { Choose("Russian"); }
void ChangeLanguage::aGerman() { Choose("German"); }
void ChangeLanguage::aTurkish() { Choose("Turkish"); }
void ChangeLanguage::aSpanish() { Choose("Spanish"); }
void ChangeLanguage::aJapanese() { Choose("Japanese"); }

// The choice goes into static state, so it outlives this component when the scene is replaced. The
// name is stored without a check, so callers must pass the exact spelling.
void ChangeLanguage::Choose(const char* language) {
  VariblesGlobal::SelectLanguage = language;
  BackButon();
}

void ChangeLanguage::BackButon() { world().scenes().LoadScene("main"); }

}  // namespace duskhouse
