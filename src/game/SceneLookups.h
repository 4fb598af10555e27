// What each component class looks up by name (objects, tags, resources, scenes), declared
// beside the class's registration, and the checker that loads every scene headless and
// proves that what its placed components look up is there.
//
//   SceneLookups::Declare<HumanPa>({Obj(EnemyPattern::kPlayer), Obj("PosGrandPA"),
//                                   Optional(Obj("CameraGrandPA")), Res("sound/deadman"),
//                                   Scene("badend")});
//
// A required lookup is one the code cannot do without (it logs an error and stops working);
// an optional one is found when there and skipped quietly (or with a log line) otherwise.
// Objects a component creates itself are not declared. Objects that arrive from an earlier
// scene (DontDestroyOnLoad) are declared Carried: the scene itself need not hold them, but
// some scene or resource of the game must. A name may also come from a field of the placed
// component (Field): the field's text, or each text of a list, is the name looked up.
//
// Object lookups are met by the scene's objects (active at load, or any with InactiveToo for
// FindIncludingInactive) and by the objects of every resource the scene's components
// instantiate (declared as resources), since those are what the scene puts up at run time.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Component.h"

namespace dh {
class World;
class GameObject;
}  // namespace dh

namespace duskhouse {

// Child: an object below the component's own object (inactive ones too), found through its
// transform rather than the world's index.
enum class LookupKind { Object, Child, Tag, Resource, Scene };

enum LookupFlag : unsigned {
  kLookupRequired = 0,
  kLookupOptional = 1u << 0,     // the code copes without it
  kLookupInactiveToo = 1u << 1,  // FindIncludingInactive: an inactive object will do
  kLookupCarried = 1u << 2,      // kept alive from an earlier scene (DontDestroyOnLoad)
  kLookupField = 1u << 3,        // `name` is a field of the component naming the target(s)
};

struct Lookup {
  LookupKind kind = LookupKind::Object;
  std::string_view name;
  unsigned flags = kLookupRequired;
  std::string_view onlyIn;  // the scene the code looks it up in; empty: every scene
};

constexpr Lookup Obj(std::string_view name) { return {LookupKind::Object, name, 0, {}}; }
constexpr Lookup ObjInactiveToo(std::string_view name) {
  return {LookupKind::Object, name, kLookupInactiveToo, {}};
}
constexpr Lookup Child(std::string_view name) { return {LookupKind::Child, name, 0, {}}; }
constexpr Lookup Tag(std::string_view name) { return {LookupKind::Tag, name, 0, {}}; }
constexpr Lookup Res(std::string_view path) { return {LookupKind::Resource, path, 0, {}}; }
constexpr Lookup Scene(std::string_view name) { return {LookupKind::Scene, name, 0, {}}; }
constexpr Lookup Optional(Lookup l) {
  return {l.kind, l.name, l.flags | kLookupOptional, l.onlyIn};
}
constexpr Lookup Carried(Lookup l) { return {l.kind, l.name, l.flags | kLookupCarried, l.onlyIn}; }
// The lookup's target is named by the component's field `name` (a text or a list of texts).
constexpr Lookup Field(Lookup l) { return {l.kind, l.name, l.flags | kLookupField, l.onlyIn}; }
// Looked up only when the active scene is `scene` (the code asks the scene's name first).
constexpr Lookup InScene(std::string_view scene, Lookup l) {
  return {l.kind, l.name, l.flags, scene};
}

struct ClassLookups {
  std::string className;
  std::vector<Lookup> lookups;
  bool takesTaps = false;  // overrides OnMouseDown: its object needs a solid collider
};

class SceneLookups {
 public:
  static SceneLookups& Get();

  // Declares what T looks up; T's own OnMouseDown override (or not) is read from the class.
  // A second declaration of a class adds to the first.
  template <class T>
  static void Declare(const std::vector<Lookup>& lookups) {
    constexpr bool taps = !std::is_same_v<decltype(&T::OnMouseDown), void (dh::Component::*)()>;
    Get().Add(T::StaticType().name(), lookups, taps);
  }

  const ClassLookups* Find(std::string_view className) const;
  const std::map<std::string, ClassLookups, std::less<>>& all() const { return classes_; }
  void Add(std::string_view className, const std::vector<Lookup>& lookups, bool takesTaps);

 private:
  std::map<std::string, ClassLookups, std::less<>> classes_;
};

// One line per miss, `scene: object/Class needs "name" (kind)`, and for the general rules
// `scene: object/Class ...` (a trigger off the IgnoreRaycast layer, a tap handler without a
// solid collider), and `scene: <the loader's line>` for data the loader refused.
class SceneLookupChecker {
 public:
  // `world` holds the scenes and resources to check (its assets or ones added by a test);
  // the game's components must be registered. Nothing is awoken: no component code runs.
  explicit SceneLookupChecker(dh::World& world);

  std::vector<std::string> CheckScene(std::string_view scene);
  // The general rules and load errors of one resource on its own.
  std::vector<std::string> CheckResource(std::string_view path);
  // Every scene of the build list and every resource.
  std::vector<std::string> CheckAll();
  // Off: the loader's own error lines are left out (for a caller that reports them itself);
  // they are still kept off the log while the checker builds.
  void ReportLoadErrors(bool on) { reportLoadErrors_ = on; }
  // How many required lookups have been checked so far (a check of nothing proves nothing).
  size_t checkedLookups() const { return checked_; }

 private:
  struct Placed;
  struct Loaded;
  void Collect(dh::GameObject& go, const std::string& origin, Loaded& out) const;
  void GeneralRules(const Loaded& loaded, std::string_view where,
                    std::vector<std::string>& out) const;
  const std::vector<std::string>& CarriedNames();

  dh::World& world_;
  size_t checked_ = 0;
  bool reportLoadErrors_ = true;
  bool carriedKnown_ = false;
  std::vector<std::string> carried_;  // DontDestroyOnLoad object names anywhere in the game
};

}  // namespace duskhouse
