// The base of every behaviour attached to a GameObject.
//
// Lifecycle, fixed for every component:
//   Awake       once, when its object is first active (at creation if active)
//   OnEnable    every time it becomes active and enabled
//   Start       once, at the start of the first frame in which it is active and enabled
//               (components created during a frame start on the next one)
//   FixedUpdate every fixed step (0.02 s) while active and enabled
//   Update      every frame, after the fixed steps
//   LateUpdate  every frame, after Update, delayed calls and async deliveries
//   OnDisable   every time it stops being active and enabled (also before OnDestroy)
//   OnDestroy   once, at the end of the frame in which it or its object was destroyed
// Pointer, trigger and collision hooks run between phases, never inside a physics step, so
// they may create and destroy objects freely.
//
// Every concrete class declares DH_COMPONENT(Class, Base) in its body and a DH_REFLECT(Class)
// table in its .cpp naming the fields scene data may set and the operations data may call.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "core/Ref.h"
#include "core/Registry.h"

namespace dh {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
struct ControllerColliderHit;
class GuiBuffer;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  static const TypeInfo& StaticType();
  virtual const TypeInfo& type() const { return StaticType(); }
  static void Reflect(TypeInfo& t);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A pointer went down on / came up from this object's collider (touch or mouse).
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
  // Immediate-mode overlay drawing, once per rendered frame.
  virtual void OnGUI(GuiBuffer& /*gui*/) {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  ObjectId id() const { return id_; }
  bool started() const { return started_; }
  // True once Destroy has been called on it or on its object (it still runs to frame end).
  bool destroying() const { return destroying_; }

  // Runs the named operation of this component (registered in its table) with `arg`;
  // returns false when the class has no such operation.
  bool Call(std::string_view op, std::string_view arg = {});
  void Invoke(std::string_view op, float delay);
  void InvokeRepeating(std::string_view op, float firstDelay, float period);
  void CancelInvoke(std::string_view op = {});
  bool IsInvoking(std::string_view op = {}) const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  ObjectId id_;
  unsigned hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool queuedForStart_ = false;
  bool destroying_ = false;
};

// Whether T registers a type of its own (DH_COMPONENT in its own body), not only one it
// inherits.
template <class T, class = void>
struct HasOwnType : std::false_type {};
template <class T>
struct HasOwnType<T, std::void_t<typename T::ReflectedClass>>
    : std::is_same<typename T::ReflectedClass, T> {};

// `c` as a T, or null. For a class with a registered type of its own, a walk up the
// registered bases (a few pointer comparisons); dynamic_cast otherwise (plain C++ classes
// between components, interfaces). GCC's dynamic_cast compares type names at every level it
// passes, which adds up over the lookups of a busy frame.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (HasOwnType<T>::value)
    return c && c->type().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}
template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace dh

// Declares the reflection hooks of a component class. Put it first in the class body.
#define DH_COMPONENT(Class, Base)                                              \
 public:                                                                       \
  using Super = Base;                                                          \
  using ReflectedClass = Class;                                                \
  static const ::dh::TypeInfo& StaticType();                                   \
  const ::dh::TypeInfo& type() const override { return StaticType(); }         \
  static void Reflect(::dh::TypeInfo& t);                                      \
  friend class ::dh::Registry;                                                 \
                                                                               \
 private:

// Defines the registration of a component class; follow it with the body of its table, which
// receives `t` (a TypeInfo&): the fields data may set, the operations data may call, what the
// class looks up by name (core/Lookup.h) and the reset of its statics, if it has any:
//   DH_REFLECT(Door) { t.Field("Speed", &Door::Speed).Op("Open", &Door::Open); }
// The class registers itself while the program starts (the table's body runs then, so it may
// use only constants and other classes' StaticType()).
#define DH_REFLECT(Class)                                                      \
  static_assert(std::is_base_of_v<Class::Super, Class>,                        \
                #Class ": DH_COMPONENT names a base it does not derive from");   \
  const ::dh::TypeInfo& Class::StaticType() {                                  \
    static const ::dh::TypeInfo& info = ::dh::Registry::Get().Register<Class>(#Class); \
    return info;                                                               \
  }                                                                            \
  [[maybe_unused]] static const ::dh::TypeInfo& DH_REFLECT_JOIN(dhRegistered, __COUNTER__) = \
      Class::StaticType();                                                     \
  void Class::Reflect([[maybe_unused]] ::dh::TypeInfo& t)
#define DH_REFLECT_JOIN(a, b) DH_REFLECT_JOIN2(a, b)
#define DH_REFLECT_JOIN2(a, b) a##b
