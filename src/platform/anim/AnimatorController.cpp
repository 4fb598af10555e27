#include "anim/AnimatorController.h"

#include "anim/AnimatorControllerData.h"
#include "core/Reflect.h"

namespace dh {

DH_REFLECT(AnimatorController) {
  // Read only to check it: the asset check reports a bad controller where it is written.
  t.FieldFn("controller", [](Component&, const Json& j, LoadContext& ctx) {
    AnimatorControllerData check;
    return AnimatorControllerData::Parse(j, check, [&ctx](std::string_view e) { ctx.Error(e); });
  });
}

const Json* AnimatorController::FindIn(const Json& resource) {
  if (!resource.is_object()) return nullptr;
  auto comps = resource.find("components");
  if (comps == resource.end() || !comps->is_array()) return nullptr;
  for (const Json& c : *comps) {
    if (!c.is_object()) continue;
    auto type = c.find("type");
    if (type == c.end() || *type != "AnimatorController") continue;
    auto body = c.find("controller");
    return body != c.end() ? &*body : nullptr;
  }
  return nullptr;
}

}  // namespace dh
