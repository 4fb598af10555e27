// The table of component classes: for each, its name, base, factory, the fields scene data may
// set and the operations buttons, SendMessage and Invoke may call by name.
//
// Classes register themselves lazily through DH_REFLECT (first use of StaticType()); the game
// registers all of its classes up front from one list, so that data can name any of them.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Lookup.h"

namespace dh {

class Collider;
class Component;
class GuiBuffer;
struct Collision;
class LoadContext;
using Json = nlohmann::json;

enum Hook : unsigned {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookOnGUI = 1u << 3,
  // Not a per-frame list: overrides a trigger or collision callback (the physics skips pairs
  // where nothing on either side has one).
  kHookContact = 1u << 4,
};

struct FieldInfo {
  std::string name;
  // Reads the JSON value into the member; on bad data reports through the context and
  // returns false (the member keeps its value).
  std::function<bool(Component&, const Json&, LoadContext&)> set;
  // The member's value as JSON (numbers, bools, texts, vectors, colours, pictures and object
  // refs by name, lists of those); null for kinds with no plain JSON form; empty for fields
  // with a hand-written reader. For routes and tools that check what data set.
  std::function<Json(const Component&)> get;
};

struct OpInfo {
  std::string name;
  // Runs the operation; `arg` is the text argument (converted for int/float/bool operations).
  std::function<bool(Component&, std::string_view)> call;
};

class TypeInfo {
 public:
  TypeInfo(std::string name, const TypeInfo* base) : name_(std::move(name)), base_(base) {}

  const std::string& name() const { return name_; }
  const TypeInfo* base() const { return base_; }
  bool IsA(const TypeInfo& other) const;
  const FieldInfo* FindField(std::string_view name) const;
  const OpInfo* FindOp(std::string_view name) const;
  // Null for abstract classes.
  std::unique_ptr<Component> Create() const;
  // False for abstract classes: data may not place them.
  bool concrete() const { return static_cast<bool>(create_); }
  unsigned hooks() const { return hooks_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<OpInfo>& ops() const { return ops_; }
  // What the class itself looks up (its bases' lookups are on their own tables).
  const std::vector<Lookup>& lookups() const { return lookups_; }
  // Overrides OnMouseDown: its object needs a solid collider to be tapped.
  bool takesTaps() const { return takesTaps_; }

  // Declared here, defined in core/Reflect.h: include that in the .cpp holding DH_REFLECT.
  template <class T, class M>
  TypeInfo& Field(const char* name, M T::*member);
  template <class T>
  TypeInfo& Op(const char* name, void (T::*fn)());
  template <class T, class A>
  TypeInfo& Op(const char* name, void (T::*fn)(A));
  // A field with a hand-written reader (for fields whose data form differs from the member).
  TypeInfo& FieldFn(const char* name, std::function<bool(Component&, const Json&, LoadContext&)> set);
  // Adds to what the class looks up by name (a lookup given twice is kept once).
  TypeInfo& Looks(std::initializer_list<Lookup> lookups);
  TypeInfo& Looks(const std::vector<Lookup>& lookups);
  // Puts the class's statics back to the values a fresh process starts with
  // (Registry::ResetAllStatics).
  TypeInfo& StaticReset(void (*reset)());

 private:
  friend class Registry;
  std::string name_;
  const TypeInfo* base_;
  std::function<std::unique_ptr<Component>()> create_;
  unsigned hooks_ = 0;
  std::vector<FieldInfo> fields_;
  std::vector<OpInfo> ops_;
  std::vector<Lookup> lookups_;
  bool takesTaps_ = false;
  void (*staticReset_)() = nullptr;
};

class Registry {
 public:
  static Registry& Get();

  // Registers T (once) and returns its table. T must declare DH_COMPONENT(T, Base).
  template <class T>
  const TypeInfo& Register(const char* name);
  const TypeInfo* Find(std::string_view name) const;
  // In registration order (which is the link order for classes registered at start).
  std::vector<const TypeInfo*> All() const;
  // Runs every registered class's StaticReset, in registration order: for runs of the whole
  // game in one process (tests, benchmarks, the soak's relaunch).
  void ResetAllStatics() const;

  // Which hooks T overrides; only classes with a per-frame hook are put on its list.
  template <class T>
  static unsigned HooksOf();
  template <class T>
  static bool TakesTaps() {
    return !std::is_same_v<decltype(&T::OnMouseDown), void (Component::*)()>;
  }

 private:
  TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> types_;
};

template <class T>
unsigned Registry::HooksOf() {
  unsigned m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)(GuiBuffer&)>) m |= kHookOnGUI;
  using OnTrigger = void (Component::*)(Collider&);
  using OnCollision = void (Component::*)(const Collision&);
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger> ||
                !std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>)
    m |= kHookContact;
  return m;
}

template <class T>
const TypeInfo& Registry::Register(const char* name) {
  const TypeInfo* base = nullptr;
  if constexpr (!std::is_same_v<T, typename T::Super>) base = &T::Super::StaticType();
  auto info = std::make_unique<TypeInfo>(name, base);
  if constexpr (!std::is_abstract_v<T>) info->create_ = [] { return std::unique_ptr<Component>(new T()); };
  info->hooks_ = HooksOf<T>();
  info->takesTaps_ = TakesTaps<T>();
  TypeInfo& ref = Add(std::move(info));
  T::Reflect(ref);
  return ref;
}

}  // namespace dh
