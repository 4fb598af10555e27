/*
 * Keeps an object's name, tag, activation and components in step with its World. Name and tag
 * changes take the object out of the World's index and put it back under the new value. Activation
 * is recomputed over the whole subtree before the World hears of the changes. Both ways of adding
 * a component, by type or by registered name, end in Attach, which hands ownership to components_
 * and registers it with the World.
 */
#include "core/GameObject.h"

#include <nlohmann/json.hpp>

#include "core/LoadContext.h"
#include "core/Log.h"
#include "core/World.h"

namespace dh {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string_view name) {
  if (name == name_) return;
  // The World is given only the object, so this must run while name_ still holds the old name.
  // SetTag keeps the same order.
  world_->UnindexName(*this);
  name_ = std::string(name);
  world_->IndexName(*this);
}

void GameObject::SetTag(std::string_view tag) {
  if (tag == tag_) return;
  world_->UnindexTag(*this);
  tag_ = std::string(tag);
  world_->IndexTag(*this);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("SetLayer: layer " + std::to_string(layer) + " on '" + name_ + "' is outside 0..31; kept " + std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  Transform* p = transform_.parent();
  // A root counts as having an active parent. Under an inactive parent, switching on only stores
  // activeSelf_: the effective state stays false and no hook runs.
  UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

// Appends parents before their children. A child whose own flag is off was already inactive, so
// switching its parent off does not list it.
void GameObject::CollectActivationChanges(bool parentActive, std::vector<GameObject*>& changed) {
  bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    changed.push_back(this);
  }
  for (Transform* c : transform_.children()) c->gameObject().CollectActivationChanges(now, changed);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  // Flags first for the whole subtree, then the hooks, so that OnEnable sees its children
  // already active and OnDisable its children already inactive.
  std::vector<GameObject*>& changed = world_->BorrowObjectList();
  CollectActivationChanges(parentActive, changed);
  for (GameObject* go : changed) world_->ActivationChanged(*go, go->activeInHierarchy_);
  world_->ReturnObjectList();
}

Component* GameObject::Attach(std::unique_ptr<Component> c, unsigned hooks) {
  Component* raw = c.get();
  // Owner and hooks must be in place before RegisterComponent, since the component may be awoken
  // at once. The raw pointer outlives growth of components_, which moves only the unique_ptrs.
  raw->owner_ = this;
  raw->hooks_ = hooks;
  components_.push_back(std::move(c));
  world_->RegisterComponent(*raw);
  return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  const TypeInfo* want = Registry::Get().Find(typeName);
  if (!want) return nullptr;
  for (const auto& c : components_)
    if (c->type().IsA(*want)) return c.get();
  return nullptr;
}

Component* GameObject::AddComponent(std::string_view typeName, const Json* fields) {
  const TypeInfo* type = Registry::Get().Find(typeName);
  if (!type) {
    Log::Error("AddComponent: unknown component class '" + std::string(typeName) + "' on '" + name_ + "'");
    return nullptr;
  }
  std::unique_ptr<Component> c = type->Create();
  if (!c) {
    Log::Error("AddComponent: class '" + std::string(typeName) + "' is abstract");
    return nullptr;
  }
  if (fields && fields->is_object()) {
    LoadContext ctx(*world_, "AddComponent");
    ctx.objectPath = name_;
    for (auto it = fields->begin(); it != fields->end(); ++it) {
      ctx.key = it.key();
      if (const FieldInfo* f = type->FindField(it.key()))
        f->set(*c, it.value(), ctx);
      else
        ctx.Error("unknown field of " + std::string(typeName));
    }
    // Reference paths in the fields are relative to this object, with "." meaning the object
    // itself. They are resolved before Attach, so the component already has them when it is
    // awoken.
    ctx.roots.push_back(this);
    ctx.prefab = true;
    ctx.ResolveRefs();
  }
  return Attach(std::move(c), type->hooks());
}

bool GameObject::SendMessage(std::string_view op, std::string_view arg, bool requireReceiver) {
  bool any = false;
  // Index loop: an operation may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (const OpInfo* info = c->type().FindOp(op)) {
      // A component that has the operation but refuses the argument still counts as a receiver.
      any = true;
      if (!info->call(*c, arg))
        Log::Error("SendMessage: '" + Log::Quote(name_) + "'." + Log::Quote(op) + " cannot take the argument '" + Log::Quote(arg) + "'");
    }
  }
  if (!any && requireReceiver) Log::Error("SendMessage: no component of '" + Log::Quote(name_) + "' has the operation '" + Log::Quote(op) + "'");
  return any;
}

}  // namespace dh
