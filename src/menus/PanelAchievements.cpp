/*
 * Fills the achievement labels and removes the marks of those not won, once, when the panel
 * starts. One table drives both passes, tying each label to its text, flag and mark.
 */
#include "menus/PanelAchievements.h"

#include <string>

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/MenuUi.h"
#include "menus/VariblesGlobalText.h"
#include "state/VariblesGlobal.h"
#include "ui/Text.h"

namespace duskhouse {

DH_REFLECT(PanelAchievements) {
  using namespace dh::lookup;
  // A mark for an achievement not yet won is removed when there.
  t.Looks({
      Child("TextAchive1"), Child("TextAchive2"), Child("TextAchive3"), Child("TextAchive4"),
      Optional(Child("Acheck1")), Optional(Child("Acheck2")), Optional(Child("Acheck3")),
      Optional(Child("Acheck4"))});
}

void PanelAchievements::Start() {
  struct Row {
    const char* label;
    const char* text;
    int32_t flag;
    const char* check;
  };
  // The flags are copied here, so a later win does not change an open panel. Text numbers don't
  // follow row order: the second row takes Text60 and the third Text59.
  const Row rows[] = {
      {"TextAchive1", VariblesGlobalText::Text58, VariblesGlobal::Achievement1, "Acheck1"},  // car
      {"TextAchive2", VariblesGlobalText::Text60, VariblesGlobal::Achievement2,
       "Acheck2"},  // bridge
      {"TextAchive3", VariblesGlobalText::Text59, VariblesGlobal::Achievement3,
       "Acheck3"},  // canoe
      {"TextAchive4", VariblesGlobalText::Text61, VariblesGlobal::Achievement4,
       "Acheck4"},  // radio
  };
  // A missing label skips only its own row; the others are still filled.
  for (const Row& row : rows)
    if (dh::Text* label = MenuUi::FindLabelBelow(gameObject(), row.label, "PanelAchievements"))
      label->text = row.text;
  for (const Row& row : rows) {
    // Any nonzero flag keeps the mark; only 0 goes on to the removal.
    if (row.flag != 0) continue;
    // A missing mark is nothing to remove.
    if (dh::GameObject* mark = MenuUi::FindBelow(gameObject(), row.check)) world().Destroy(mark);
  }
}

}  // namespace duskhouse
