#include "services/HWZhuXiao.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "services/ADSS.h"
#include "services/MyHelper.h"

namespace duskhouse {

DH_REFLECT(HWZhuXiao) {
  t.Field("TestValue", &HWZhuXiao::TestValue)
      .Field("FirstEnable", &HWZhuXiao::FirstEnable)
      .Op("setZhuXiao", &HWZhuXiao::setZhuXiao);
}

void HWZhuXiao::OnEnable() {
  SetZhuXiao(gameObject().name(), kCallback, TestValue);
  if (FirstEnable) return;
  FirstEnable = true;
  // The button sits on this object and goes with it; the Ref covers this component being
  // removed on its own.
  dh::Ref<HWZhuXiao> self(this);
  MyHelper::AddTap(
      &gameObject(),
      [self] {
        if (self) ADSS::Ins(self->world())->CleanPackageData();
      },
      "HWZhuXiao");
}

void HWZhuXiao::SetZhuXiao(std::string_view objectName, std::string_view callback,
                           std::string_view value) {
  MyHelper::CallHost(world(), kHostMethod, objectName, callback, value);
}

void HWZhuXiao::setZhuXiao(std::string_view value) {
  if (value == "-1") gameObject().SetActive(false);
}

}  // namespace duskhouse
