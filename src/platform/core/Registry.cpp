/*
 * Keeps the component class tables and answers queries by walking them: TypeInfo searches from a
 * class up its base chain, Registry searches across classes. The registry owns each table through
 * a unique_ptr, so references and base pointers to tables stay valid while the list grows.
 */
#include "core/Registry.h"

#include <algorithm>

#include "core/Component.h"
#include "core/Log.h"

namespace dh {

std::unique_ptr<Component> TypeInfo::Create() const { return create_ ? create_() : nullptr; }

// Compares tables by address, so two tables registered under one name count as different types.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  // The class's own fields come before its bases', so a derived field hides a base field of the
  // same name.
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const FieldInfo& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const OpInfo& o : t->ops_)
      if (o.name == name) return &o;
  return nullptr;
}

TypeInfo& TypeInfo::FieldFn(const char* name, std::function<bool(Component&, const Json&, LoadContext&)> set) {
  fields_.push_back({name, std::move(set), {}});  // no plain JSON form to read back
  return *this;
}

TypeInfo& TypeInfo::Looks(std::initializer_list<Lookup> lookups) {
  // The explicit vector selects the other overload; passing the list itself would call this one
  // again.
  return Looks(std::vector<Lookup>(lookups));
}

TypeInfo& TypeInfo::Looks(const std::vector<Lookup>& lookups) {
  // Equality covers flags and onlyIn too, so one name given as required and as optional stays as
  // two entries.
  for (const Lookup& l : lookups)
    if (std::find(lookups_.begin(), lookups_.end(), l) == lookups_.end()) lookups_.push_back(l);
  return *this;
}

TypeInfo& TypeInfo::StaticReset(void (*reset)()) {
  staticReset_ = reset;
  return *this;
}

Registry& Registry::Get() {
  // Built on first use, so classes registering during static initialisation find it ready.
  static Registry registry;
  return registry;
}

TypeInfo& Registry::Add(std::unique_ptr<TypeInfo> info) {
  for (const auto& t : types_)
    if (t->name() == info->name()) Log::Error("component class '" + info->name() + "' registered twice; the later one wins");
  // An earlier table of the same name stays in the list, where All and ResetAllStatics still visit
  // it.
  types_.push_back(std::move(info));
  return *types_.back();
}

const TypeInfo* Registry::Find(std::string_view name) const {
  // Latest registration first, so a re-registered name resolves to the newest table.
  for (auto it = types_.rbegin(); it != types_.rend(); ++it)
    if ((*it)->name() == name) return it->get();
  return nullptr;
}

std::vector<const TypeInfo*> Registry::All() const {
  std::vector<const TypeInfo*> out;
  out.reserve(types_.size());
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

void Registry::ResetAllStatics() const {
  for (const auto& t : types_)
    if (t->staticReset_) t->staticReset_();
}

}  // namespace dh
