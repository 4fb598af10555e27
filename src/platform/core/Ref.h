// Handles to engine objects that read as null once the object is destroyed.
//
// A component never keeps a raw pointer to another object across frames: it keeps a Ref.
// A Ref names a slot in its World's table and the generation the slot had when the Ref was
// made; destroying the object bumps the generation, so every Ref to it reads null from then on.
#pragma once

#include <cstdint>
#include <type_traits>

namespace dh {

class World;
class GameObject;
class Component;

struct ObjectId {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  constexpr bool operator==(ObjectId o) const { return index == o.index && generation == o.generation; }
  constexpr bool operator!=(ObjectId o) const { return !(*this == o); }
  constexpr explicit operator bool() const { return index != 0; }
};

namespace detail {
GameObject* ResolveObject(const World* world, ObjectId id);
Component* ResolveComponent(const World* world, ObjectId id);
World* WorldOf(const GameObject& go);
World* WorldOf(const Component& c);
ObjectId IdOf(const GameObject& go);
ObjectId IdOf(const Component& c);
}  // namespace detail

// Ref<GameObject> or Ref<SomeComponent>.
template <class T>
class Ref {

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { *this = p; }
  Ref& operator=(T* p) {
    if (p) {
      world_ = detail::WorldOf(*p);
      id_ = detail::IdOf(*p);
    } else {
      world_ = nullptr;
      id_ = {};
    }
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    world_ = nullptr;
    id_ = {};
    return *this;
  }

  // The object, or nullptr once it has been destroyed (or was never set).
  T* get() const {
    if (!world_) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return detail::ResolveObject(world_, id_);
    } else {
      return static_cast<T*>(detail::ResolveComponent(world_, id_));
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator!=(const Ref& o) const { return get() != o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator!=(const T* p) const { return get() != p; }
  ObjectId id() const { return id_; }

 private:
  World* world_ = nullptr;
  ObjectId id_;
};

}  // namespace dh
