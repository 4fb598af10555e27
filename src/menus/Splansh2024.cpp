#include "menus/Splansh2024.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"

namespace duskhouse {

using dh::Log;

DH_REFLECT(Splansh2024) {
  using namespace dh::lookup;
  // The splash shows its own hidden child.
  t.Looks({Child("policy")});
  t.StaticReset(&Splansh2024::ResetForTests);
  t.Op("policyShow", &Splansh2024::policyShow);
}

void Splansh2024::Start() {
  Log::SetGameLogEnabled(false);
  if (isNoFirst) {
    gameObject().SetActive(false);
    return;
  }
  isNoFirst = true;
  Invoke("policyShow", kPolicyDelay);
}

void Splansh2024::policyShow() {
  // The child is hidden until now, so it is looked up among the children, not by the index.
  dh::Transform* policy = transform().Find("policy");
  if (!policy) {
    Log::Error("Splansh2024: the splash object '" + gameObject().name() +
               "' has no child 'policy' to show");
    return;
  }
  policy->gameObject().SetActive(true);
}

}  // namespace duskhouse
