#include "ui/Selectable.h"

#include <utility>
#include <vector>

#include "core/FieldTypes.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "ui/Graphic.h"

namespace dh {

DH_REFLECT(Selectable) {
  t.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("highlightedColor", &Selectable::highlightedColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor);
}

Color Selectable::currentTint() const {
  if (!IsInteractable()) return disabledColor;
  if (isPressed() && isPointerInside()) return pressedColor;
  return isPointerInside() ? highlightedColor : normalColor;
}

void Selectable::OnPointerEnter(const PointerEventData&) { ++pointersInside_; }

void Selectable::OnPointerExit(const PointerEventData&) {
  // An exit may come after OnDisable forgot the pointers (enter and exit pair per pointer).
  if (pointersInside_ > 0) --pointersInside_;
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  if (IsInteractable()) pressedBy_ = e.pointerId;
}

void Selectable::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId == pressedBy_) pressedBy_ = kNoPointer;
}

void Selectable::OnEnable() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  if (Graphic* g = targetGraphic.get()) g->SetTintSource(this);
}

void Selectable::OnDisable() {
  pressedBy_ = kNoPointer;
  pointersInside_ = 0;
}

void Selectable::InvokeWithValue(EventList& list, std::string_view value) {
  // The data-bound calls are run here with the value; the list itself then runs only its
  // listeners. Moving the calls out and back allocates nothing.
  std::vector<EventCall> calls = std::move(list.calls);
  list.calls.clear();
  for (const EventCall& call : calls) {
    GameObject* go = call.target.get();
    if (!go) {
      Log::Error("event call " + call.component + "." + call.op + ": its target object is gone");
      continue;
    }
    std::string_view arg = call.arg.empty() ? value : std::string_view(call.arg);
    Component* c = go->GetComponent(call.component);
    if (!c || !c->Call(call.op, arg))
      Log::Error("event call: '" + go->name() + "' has no " + call.component + "." + call.op + " taking '" + std::string(arg) + "'");
  }
  list.Invoke();
  // A listener may have bound new calls meanwhile; keep both.
  calls.insert(calls.end(), std::make_move_iterator(list.calls.begin()), std::make_move_iterator(list.calls.end()));
  list.calls = std::move(calls);
}

}  // namespace dh
