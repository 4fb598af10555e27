/*
 * Both overloads end in one writer: a number is first turned into digits on the stack. The UI
 * label is tried first, so an object carrying both kinds of text has only its label changed.
 */
#include "world/ObjectText.h"

#include <charconv>
#include <string>

#include "core/GameObject.h"
#include "render/TextMesh.h"
#include "ui/Text.h"

namespace duskhouse {

namespace {

void Assign(std::string& to, std::string_view text) {
  if (to != text) to.assign(text.data(), text.size());
}

}  // namespace

bool SetObjectText(dh::GameObject* go, std::string_view text) {
  if (!go) return false;
  if (auto* label = go->GetComponent<dh::Text>()) {
    Assign(label->text, text);
    return true;
  }
  if (auto* mesh = go->GetComponent<dh::TextMesh>()) {
    Assign(mesh->text, text);
    return true;
  }
  return false;
}

bool SetObjectText(dh::GameObject* go, int number) {
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
  (void)ec;  // 16 characters hold every int
  // to_chars writes no terminating zero, so the length must come from end: -3 gives a view of 2
  // characters.
  return SetObjectText(go, std::string_view(digits, static_cast<size_t>(end - digits)));
}

}  // namespace duskhouse
