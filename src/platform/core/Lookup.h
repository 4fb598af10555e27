// What a component class looks up by name once it runs (objects, tags, resources, scenes),
// stated in its DH_REFLECT block so that `--validate` can prove a scene holds it all before
// any component code runs:
//
//   DH_REFLECT(HumanPa) {
//     using namespace dh::lookup;
//     t.Looks({Obj("FPSController"), Obj("PosGrandPA"), Optional(Obj("CameraGrandPA")),
//              Res("sound/deadman"), Scene("badend")});
//   }
//
// A required lookup is one the code cannot do without (it logs an error and stops working);
// an optional one is found when there and skipped quietly (or with a log line) otherwise.
// Objects a component creates itself are not declared. Objects that arrive from an earlier
// scene (DontDestroyOnLoad) are declared Carried: the scene itself need not hold them, but
// some scene or resource of the game must. A name may also come from a field of the placed
// component (Field): the field's text, or each text of a list, is the name looked up.
// A class inherits the lookups of the classes it derives from.
//
// Names are kept as views: pass literals or constexpr texts, never temporaries.
#pragma once

#include <string_view>

namespace dh {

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

  bool operator==(const Lookup& o) const {
    return kind == o.kind && name == o.name && flags == o.flags && onlyIn == o.onlyIn;
  }
};

// The words of a lookup list; `using namespace dh::lookup;` inside a DH_REFLECT block.
namespace lookup {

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

}  // namespace lookup
}  // namespace dh
