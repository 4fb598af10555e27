/*
 * Start turns Number into a caption from the global text table and writes it to the TextMesh on
 * the same object, once, so a later change of Number does not alter the text.
 */
#include "menus/Pictures.h"

#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "render/TextMesh.h"

namespace duskhouse {

using dh::Log;
using dh::TextMesh;

DH_REFLECT(Pictures) { t.Field("Number", &Pictures::Number); }

namespace {

// The caption for a number, or null for a number that selects none.
const char* Caption(int32_t number) {
  switch (number) {
    case 1:
      return VariblesGlobalText::NO_translate1;
    case 2:
      return VariblesGlobalText::NO_translate2;
    case 3:
      return VariblesGlobalText::Text19;
    case 4:
      return VariblesGlobalText::Text36;
    case 5:
      return VariblesGlobalText::Text47;
    case 6:
      return VariblesGlobalText::Text48;
    case 7:
      return VariblesGlobalText::Text52;
    default:
      return nullptr;
  }
}

}  // namespace

void Pictures::Start() {
  const char* caption = Caption(Number);
  // This test comes before the mesh lookup, so an object left at the default 0 needs no TextMesh
  // and logs nothing. With Number 3 the caption is Text19, and a missing mesh is then reported as
  // an error.
  if (!caption) return;
  TextMesh* mesh = gameObject().GetComponent<TextMesh>();
  if (!mesh) {
    Log::Error("Pictures on '" + gameObject().name() +
               "': no TextMesh on the object to write caption " + std::to_string(Number) + " into");
    return;
  }
  mesh->text = caption;
}

}  // namespace duskhouse
