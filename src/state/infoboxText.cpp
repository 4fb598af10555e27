#include "state/infoboxText.h"

#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "state/VariblesGlobal.h"
#include "ui/Text.h"

namespace duskhouse {

using dh::GameObject;
using dh::Log;
using dh::Text;

DH_REFLECT(infoboxText) {
  using namespace dh::lookup;
  // The notice box finds its label inside itself.
  t.Looks({Child(infoboxText::kTextObject)});
  t.Field("TimeLeft", &infoboxText::TimeLeft);
}

void infoboxText::Start() {
  // The label is normally the box's own child; a scene that keeps it elsewhere still works.
  GameObject* label = nullptr;
  if (dh::Transform* child = transform().Find(kTextObject)) label = &child->gameObject();
  if (!label) label = world().Find(kTextObject);
  Text* text = label ? label->GetComponent<Text>() : nullptr;
  if (!text) {
    Log::Error("infoboxText on '" + gameObject().name() + "': no object '" + kTextObject +
               "' with a Text to show the notice in; the resource needs one");
    // Only the text is given up: Update still counts down, so a box without a label is removed on
    // time and does not block later notices.
    return;
  }
  text->text = VariblesGlobal::infoboxText;
}

void infoboxText::Update() {
  TimeLeft -= world().time().deltaTime();
  if (TimeLeft <= 0) world().Destroy(&gameObject());
}

}  // namespace duskhouse
