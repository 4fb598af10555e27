/*
 * Connects a component to its owner and world: activation changes and delayed calls are forwarded
 * to the World, and named operations are looked up in the type's table.
 */
#include "core/Component.h"

#include "core/GameObject.h"
#include "core/Reflect.h"
#include "core/World.h"

namespace dh {

const TypeInfo& Component::StaticType() {
  static TypeInfo info("Component", nullptr);
  return info;
}

void Component::Reflect(TypeInfo&) {}

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before Awake, or on an inactive object, only the flag changes and the World is not told.
  if (!awoken_ || !owner_->activeInHierarchy()) return;
  if (on)
    owner_->world().ComponentBecameActive(*this);
  else
    owner_->world().ComponentBecameInactive(*this);
}

bool Component::Call(std::string_view op, std::string_view arg) {
  const OpInfo* info = type().FindOp(op);
  // False also comes back when the operation itself returns false.
  return info && info->call(*this, arg);
}

void Component::Invoke(std::string_view op, float delay) { world().ScheduleInvoke(*this, op, delay, 0); }

void Component::InvokeRepeating(std::string_view op, float firstDelay, float period) {
  // Invoke passes period 0 for a single call, so a repeating one needs a positive period.
  world().ScheduleInvoke(*this, op, firstDelay, period > 0 ? period : 0.0001f);
}

void Component::CancelInvoke(std::string_view op) { world().CancelInvoke(*this, op); }

bool Component::IsInvoking(std::string_view op) const { return world().IsInvoking(*this, op); }

}  // namespace dh
