/*
 * Switches between three panels and leads on to the main menu. Start loads the saved record and
 * opens the first panel; after that the buttons either call Show or change the scene. The panels
 * are references registered as fields, and Show skips one that is null.
 */
#include "menus/UI_policy.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/Settings.h"
#include "core/World.h"
#include "menus/SaveLoadG.h"

namespace duskhouse {

using dh::Log;

DH_REFLECT(UI_policy) {
  using namespace dh::lookup;
  t.Looks({Scene("main")});
  t.Field("Panel1", &UI_policy::Panel1)
      .Field("Panel2", &UI_policy::Panel2)
      .Field("Panel3", &UI_policy::Panel3)
      .Op("btnShowParntners", &UI_policy::btnShowParntners)
      .Op("btnPanel2Back", &UI_policy::btnPanel2Back)
      .Op("btnYes", &UI_policy::btnYes)
      .Op("btnNo", &UI_policy::btnNo)
      .Op("btnPanel3Agree", &UI_policy::btnPanel3Agree)
      .Op("btnPanel3Back", &UI_policy::btnPanel3Back)
      .Op("btnPolicyWeb", &UI_policy::btnPolicyWeb);
}

void UI_policy::Show(bool one, bool two, bool three) {
  if (Panel1) Panel1->SetActive(one);
  if (Panel2) Panel2->SetActive(two);
  if (Panel3) Panel3->SetActive(three);
}

void UI_policy::Start() {
  // Loading comes first because btnYes and btnNo write the values in memory back to the record.
  // Without it they could replace saved progress with the values the process started with.
  SaveLoadG::LoadData(world());
  Show(true, false, false);
}

void UI_policy::btnShowParntners() { Show(false, true, false); }
void UI_policy::btnPanel2Back() { Show(true, false, false); }

void UI_policy::btnYes() {
  SaveLoadG::SaveData(world());
  world().scenes().LoadScene("main");
}

void UI_policy::btnNo() {
  SaveLoadG::SaveData(world());
  Show(false, false, true);
}

// Nothing is saved here: btnNo, which opens the third panel, has already done so.
void UI_policy::btnPanel3Agree() { world().scenes().LoadScene("main"); }
void UI_policy::btnPanel3Back() { Show(true, false, false); }

void UI_policy::btnPolicyWeb() {
  const dh::Settings* settings = world().Get<dh::Settings>();
  // With no Settings in the world the address is empty too, so both cases end in the logged error
  // below and no browser opens.
  const std::string url = settings ? settings->privacyPolicyUrl : std::string();
  if (url.empty()) {
    Log::Error(
        "UI_policy: no privacy-policy page is set (setting \"privacyPolicyUrl\"); nothing to open");
    return;
  }
  world().app().OpenURL(url);
}

}  // namespace duskhouse
