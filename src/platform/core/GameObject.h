// A named object of a scene: tag, layer, activation, a Transform and its components.
// GameObjects are created and destroyed through their World, never with new/delete.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"
#include "core/Transform.h"

namespace dh {

class World;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  // Takes effect in the name index at once: the object is found by its new name immediately.
  void SetName(std::string_view name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnable / OnDisable on the components whose state changes, children included.
  void SetActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  ObjectId id() const { return id_; }
  // True from Destroy until the object is removed at the end of that frame.
  bool destroying() const { return destroying_; }
  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
  // Level geometry that never moves (walls, floors): navigation builds its mesh from these.
  bool isStatic() const { return isStatic_; }
  void SetStatic(bool s) { isStatic_ = s; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // Searches this object, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  // First component whose class is (or derives from) the named type.
  Component* GetComponent(std::string_view typeName) const;

  // Adds a component; it is awoken (and enabled) at once if the object is active.
  template <class T>
  T* AddComponent();
  // Adds a component of a registered class by name, with fields set from `fields` (may be
  // null). Returns null (and logs) for an unknown class or bad fields.
  Component* AddComponent(std::string_view typeName, const Json* fields = nullptr);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every component that has it. Returns false (and logs)
  // when none has.
  bool SendMessage(std::string_view op, std::string_view arg = {}, bool requireReceiver = true);

 private:
  friend class World;
  friend class Transform;
  friend class SceneLoader;
  GameObject(World& world, std::string name);
  Component* Attach(std::unique_ptr<Component> c, unsigned hooks);
  void UpdateActiveInHierarchy(bool parentActive);
  void CollectActivationChanges(bool parentActive, std::vector<GameObject*>& changed);

  World* world_;
  ObjectId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool dontDestroyOnLoad_ = false;
  bool isStatic_ = false;
  uint64_t creationIndex_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents<T>(out);
  for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(Attach(std::unique_ptr<Component>(new T()), Registry::HooksOf<T>()));
}

}  // namespace dh
