#include "services/PolicyManager.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "services/MyHelper.h"

namespace duskhouse {

DH_REFLECT(PolicyManager) {
  t.Field("TestValue", &PolicyManager::TestValue)
      .Field("FirstEnable", &PolicyManager::FirstEnable)
      .Op("setPolicy", &PolicyManager::setPolicy)
      .Op("Policy", &PolicyManager::Policy);
}

void PolicyManager::OnEnable() {
  SetPolicy(gameObject().name(), kCallback, TestValue);
  if (FirstEnable) return;
  FirstEnable = true;
  // The button sits on this object and goes with it; the Ref covers this component being
  // removed on its own.
  dh::Ref<PolicyManager> self(this);
  MyHelper::AddTap(
      &gameObject(),
      [self] {
        if (self) self->Policy();
      },
      "PolicyManager");
}

void PolicyManager::SetPolicy(std::string_view objectName, std::string_view callback,
                              std::string_view value) {
  MyHelper::CallHost(world(), kHostMethod, objectName, callback, value);
}

void PolicyManager::setPolicy(std::string_view value) {
  if (value == "-1") gameObject().SetActive(false);
}

void PolicyManager::Policy() { MyHelper::CallHost(world(), "Policy"); }

}  // namespace duskhouse
