/*
 * Keeps the chosen game mode in the global GameMode and the screen in step with it. The four mode
 * handlers pass through one helper that changes the ticks, the mode and the description together.
 * Starting works in two steps: the button handler raises a flag, and the per-frame update acts on
 * it by loading the next scene.
 */
#include "menus/pregame.h"

#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "menus/MenuUi.h"
#include "menus/VariblesGlobalText.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
#include "ui/Image.h"

namespace duskhouse {

using dh::GameObject;
using dh::Image;
using dh::Log;

DH_REFLECT(pregame) {
  using namespace dh::lookup;
  t.Looks({
      Obj("TextGhost"), Obj("TextEasy"), Obj("TextClassic"), Obj("TextHard"), Obj("TextStart"),
      Obj("TextDesc"), Obj("TextTitle"), Obj("Ghost"), Obj("Easy"), Obj("Classic"), Obj("Hard"),
      Res(MenuUi::kLoadingResource), Obj(UiElements::kCanvas), Scene("chapters")});
  t.Field("ImgCheck", &pregame::ImgCheck)
      .Field("ImgUnCheck", &pregame::ImgUnCheck)
      .Field("ClickStart", &pregame::ClickStart)
      .Op("SelectGhost", &pregame::SelectGhost)
      .Op("SelectClassic", &pregame::SelectClassic)
      .Op("SelectHard", &pregame::SelectHard)
      .Op("SelectEasy", &pregame::SelectEasy)
      .Op("AllUnCheck", &pregame::AllUnCheck)
      .Op("StartGame", &pregame::StartGame);
}

namespace {
constexpr const char* kWho = "pregame";
}  // namespace

void pregame::Start() {
  ClickStart = false;
  // Mode 1 belongs with Text41 written below, the same pair SelectClassic passes, so change both
  // together.
  VariblesGlobal::GameMode = 1;
  dh::World& w = world();
  MenuUi::SetLabel(w, "TextGhost", VariblesGlobalText::Text37, kWho);
  MenuUi::SetLabel(w, "TextEasy", VariblesGlobalText::Text55, kWho);
  MenuUi::SetLabel(w, "TextClassic", VariblesGlobalText::Text38, kWho);
  MenuUi::SetLabel(w, "TextHard", VariblesGlobalText::Text39, kWho);
  MenuUi::SetLabel(w, "TextStart", VariblesGlobalText::Text25, kWho);
  MenuUi::SetLabel(w, "TextDesc", VariblesGlobalText::Text41, kWho);
  MenuUi::SetLabel(w, "TextTitle", VariblesGlobalText::Text43, kWho);
}

void pregame::Update() {
  // loadIssued_ is not cleared again here, so a further StartGame on this component puts up the
  // panel but loads nothing.
  if (!ClickStart || loadIssued_) return;
  // Once: an unknown scene would otherwise log its line every frame.
  loadIssued_ = true;
  VariblesGlobal::ShowADinter = true;
  world().scenes().LoadScene("chapters");
}

// The numbers are identifiers, not a scale of difficulty: Easy is 3 although Hard is 2.
void pregame::SelectGhost() { Select("Ghost", 0, VariblesGlobalText::Text40); }
void pregame::SelectClassic() { Select("Classic", 1, VariblesGlobalText::Text41); }
void pregame::SelectHard() { Select("Hard", 2, VariblesGlobalText::Text42); }
void pregame::SelectEasy() { Select("Easy", 3, VariblesGlobalText::Text56); }

// A box that cannot be found is only logged by SetBox, so the mode and the description still
// change.
void pregame::Select(const char* box, int mode, const char* description) {
  AllUnCheck(box);
  VariblesGlobal::GameMode = mode;
  MenuUi::SetLabel(world(), "TextDesc", description, kWho);
}

void pregame::SetBox(std::string_view name, const dh::Picture& picture) {
  GameObject* go = world().Find(name);
  Image* image = go ? go->GetComponent<Image>() : nullptr;
  if (!image) {
    Log::Error(std::string(kWho) + ": no check box '" + std::string(name) +
               "' (an object with an Image)");
    return;
  }
  image->sprite = picture;
}

// Clearing all four first means the previous choice need not be remembered. A new mode's box must
// join this list, or it would stay ticked after another is chosen.
void pregame::AllUnCheck(std::string_view CheckName) {
  for (const char* box : {"Ghost", "Easy", "Classic", "Hard"}) SetBox(box, ImgUnCheck);
  SetBox(CheckName, ImgCheck);
}

// Leaves the load to Update, so the panel is requested before the scene change.
void pregame::StartGame() {
  MenuUi::ShowLoadingPanel(world());
  ClickStart = true;
  VariblesGlobal::ShowADinter = true;
}

}  // namespace duskhouse
