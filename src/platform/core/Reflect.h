// Definitions behind the component tables: how each kind of field is read from scene data
// and how operations are called by name. Include this in the .cpp that holds DH_REFLECT.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Component.h"
#include "core/FieldTypes.h"
#include "core/GameObject.h"
#include "core/LoadContext.h"
#include "core/Ref.h"
#include "core/Registry.h"
#include "math/Quat.h"
#include "math/Vec.h"

namespace dh {

// Chosen at compile time by the member's type. This general form has no body, so reflecting a
// member whose type has no specialization fails to compile instead of being ignored at run time.
template <class M, class Enable = void>
struct FieldCodec;  // Read(const Json&, M&, LoadContext&) -> bool

namespace detail {
bool ReadFloats(const Json& j, float* out, size_t n, LoadContext& ctx, const char* what);
bool ParseArgInt(std::string_view s, int& out);
bool ParseArgFloat(std::string_view s, float& out);
}  // namespace detail

// A whole number written with a decimal point is accepted too: 3.0 reads as 3, while 3.5 is
// refused.
template <>
struct FieldCodec<int> {
  static bool Read(const Json& j, int& v, LoadContext& ctx) {
    if (j.is_number_integer()) { v = j.get<int>(); return true; }
    if (j.is_number_float() && j.get<double>() == static_cast<double>(static_cast<int>(j.get<double>()))) { v = static_cast<int>(j.get<double>()); return true; }
    ctx.Error("expected an integer");
    return false;
  }
};
template <>
struct FieldCodec<uint32_t> {  // layer masks: a number or a list of layer names
  static bool Read(const Json& j, uint32_t& v, LoadContext& ctx);
};
template <>
struct FieldCodec<float> {
  static bool Read(const Json& j, float& v, LoadContext& ctx) {
    if (j.is_number()) { v = j.get<float>(); return true; }
    ctx.Error("expected a number");
    return false;
  }
};
template <>
struct FieldCodec<double> {
  static bool Read(const Json& j, double& v, LoadContext& ctx) {
    if (j.is_number()) { v = j.get<double>(); return true; }
    ctx.Error("expected a number");
    return false;
  }
};
template <>
struct FieldCodec<bool> {
  static bool Read(const Json& j, bool& v, LoadContext& ctx) {
    if (j.is_boolean()) { v = j.get<bool>(); return true; }
    // Integers stand in for bools here: 0 is false and other values are true.
    if (j.is_number_integer()) { v = j.get<int>() != 0; return true; }
    ctx.Error("expected true or false");
    return false;
  }
};
template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& v, LoadContext& ctx) {
    if (j.is_string()) { v = j.get<std::string>(); return true; }
    // Null is a valid way to empty a text; it is not reported as an error.
    if (j.is_null()) { v.clear(); return true; }
    ctx.Error("expected a text");
    return false;
  }
};
template <>
struct FieldCodec<Vec2> {
  // Writes through a pointer to x, so x and y must stay adjacent floats in that order; Vec3 and
  // Rect below depend on their member order in the same way.
  static bool Read(const Json& j, Vec2& v, LoadContext& ctx) { return detail::ReadFloats(j, &v.x, 2, ctx, "[x, y]"); }
};
template <>
struct FieldCodec<Vec3> {
  static bool Read(const Json& j, Vec3& v, LoadContext& ctx) { return detail::ReadFloats(j, &v.x, 3, ctx, "[x, y, z]"); }
};
template <>
struct FieldCodec<Rect> {
  static bool Read(const Json& j, Rect& v, LoadContext& ctx) { return detail::ReadFloats(j, &v.x, 4, ctx, "[x, y, width, height]"); }
};
template <>
struct FieldCodec<Quat> {  // Euler angles in degrees
  static bool Read(const Json& j, Quat& v, LoadContext& ctx) {
    // Read into a temporary because the data holds three angles, not the quaternion's own members;
    // v changes only once all three have been read.
    Vec3 e;
    if (!detail::ReadFloats(j, &e.x, 3, ctx, "Euler angles [x, y, z]")) return false;
    v = Quat::Euler(e);
    return true;
  }
};
template <>
struct FieldCodec<Color> {  // [r, g, b] or [r, g, b, a], 0..1, or "#rrggbb[aa]"
  static bool Read(const Json& j, Color& v, LoadContext& ctx);
};
template <>
struct FieldCodec<Picture> {
  // Only the name is stored, and null clears it, as for any text field.
  static bool Read(const Json& j, Picture& v, LoadContext& ctx) { return FieldCodec<std::string>::Read(j, v.name, ctx); }
};
template <>
struct FieldCodec<AnimationCurve> {  // [[time, value], [time, value, inTangent, outTangent], ...]
  static bool Read(const Json& j, AnimationCurve& v, LoadContext& ctx);
};
template <>
struct FieldCodec<EventList> {  // [{"target": path, "component": type, "op": name, "arg": text}]
  static bool Read(const Json& j, EventList& v, LoadContext& ctx);
};
// Covers all enum types at once. The data gives the number, since the int reader refuses an
// enumerator's name written as text.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const Json& j, E& v, LoadContext& ctx) {
    int i = 0;
    if (!FieldCodec<int>::Read(j, i, ctx)) return false;
    v = static_cast<E>(i);
    return true;
  }
};
template <>
struct FieldCodec<Ref<GameObject>> {
  static bool Read(const Json& j, Ref<GameObject>& v, LoadContext& ctx) {
    if (j.is_null()) { v = nullptr; return true; }
    if (!j.is_string()) { ctx.Error("expected an object path"); return false; }
    // The path is resolved later through the context, so true here means only that the value was a
    // path. The callback writes through a reference to the member, so the component must not move
    // or be destroyed before it runs.
    ctx.DeferRef(j.get<std::string>(), [&v](GameObject* go) { v = go; });
    return true;
  }
};
// For references to components. The data still names an object, and the member's type T decides
// which of its components is taken; T must be a complete type wherever this is used.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static bool Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
    if (j.is_null()) { v = nullptr; return true; }
    if (!j.is_string()) { ctx.Error("expected an object path"); return false; }
    std::string path = j.get<std::string>();
    ctx.DeferRef(path, [&v, &ctx, path](GameObject* go) {
      // A missing object just leaves the reference null here; the message below is for an object
      // that was found but lacks the component.
      v = go ? go->GetComponent<T>() : nullptr;
      if (go && !v.get()) ctx.Error("object '" + path + "' has no component of the field's type");
    });
    return true;
  }
};
template <class X>
struct FieldCodec<std::vector<X>> {
  static bool Read(const Json& j, std::vector<X>& v, LoadContext& ctx) {
    if (!j.is_array()) { ctx.Error("expected a list"); return false; }
    // Sized once before reading: deferred references point into the elements.
    v.clear();
    v.resize(j.size());
    bool ok = true;
    // Read stands before && ok so that it still runs after a failure; the other way round, the
    // first bad element would leave the rest unread and their errors unreported.
    for (size_t i = 0; i < j.size(); ++i) ok = FieldCodec<X>::Read(j[i], v[i], ctx) && ok;
    return ok;
  }
};

namespace detail {
// These let FieldToJson recognize any list or reference by its shape, whatever the element type.
template <class V> struct IsVector : std::false_type {};
template <class X> struct IsVector<std::vector<X>> : std::true_type {};
template <class V> struct IsRef : std::false_type {};
template <class X> struct IsRef<Ref<X>> : std::true_type {};

// The reverse of the codecs, but not for every kind: rotations, rectangles, curves and event lists
// reach the last branch and come out as null. Layer masks come out as plain numbers, even when the
// data listed names.
template <class M>
Json FieldToJson(const M& v) {
  if constexpr (std::is_same_v<M, bool> || std::is_arithmetic_v<M> || std::is_same_v<M, std::string>) {
    return Json(v);
  } else if constexpr (std::is_enum_v<M>) {
    return Json(static_cast<int>(v));
  } else if constexpr (std::is_same_v<M, Vec2>) {
    return Json::array({v.x, v.y});
  } else if constexpr (std::is_same_v<M, Vec3>) {
    return Json::array({v.x, v.y, v.z});
  } else if constexpr (std::is_same_v<M, Color>) {
    return Json::array({v.r, v.g, v.b, v.a});
  } else if constexpr (std::is_same_v<M, Picture>) {
    return Json(v.name);
  } else if constexpr (IsRef<M>::value) {
    // An unset or destroyed target gives null. Otherwise only the object's name is written, not
    // the path the data used, so this output is for inspection and may not load back.
    if (!v.get()) return Json(nullptr);
    if constexpr (std::is_same_v<M, Ref<GameObject>>) return Json(v->name());
    else return Json(v->gameObject().name());
  } else if constexpr (IsVector<M>::value) {
    // Recurses per element, so a list of references becomes a list of names and nulls.
    Json out = Json::array();
    for (const auto& x : v) out.push_back(FieldToJson(x));
    return out;
  } else {
    return Json(nullptr);
  }
}
}  // namespace detail

// M is deduced from the member pointer and selects both the codec and the JSON form. Returns the
// table itself so that calls can be chained.
template <class T, class M>
TypeInfo& TypeInfo::Field(const char* name, M T::*member) {
  fields_.push_back({name,
                     [member](Component& c, const Json& j, LoadContext& ctx) {
                       // The cast is unchecked: the component passed in must be a T or derive from
                       // it. That holds when the field was found through the component's own
                       // TypeInfo, since the lookup walks only that class and its bases.
                       return FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
                     },
                     [member](const Component& c) {
                       return detail::FieldToJson(static_cast<const T&>(c).*member);
                     }});
  return *this;
}

// For operations without an argument; text passed along is ignored and the call reports success.
template <class T>
TypeInfo& TypeInfo::Op(const char* name, void (T::*fn)()) {
  ops_.push_back({name, [fn](Component& c, std::string_view) {
                    (static_cast<T&>(c).*fn)();
                    return true;
                  }});
  return *this;
}

// The parameter type picks the conversion, with const and reference stripped first, so const
// std::string& is handled as std::string. When the text does not convert, the lambda returns false
// and the method is not called. The bool branch must stay ahead of the integral one, because bool
// counts as integral and "true" would then be refused as a bad number.
template <class T, class A>
TypeInfo& TypeInfo::Op(const char* name, void (T::*fn)(A)) {
  using Arg = std::remove_cv_t<std::remove_reference_t<A>>;
  ops_.push_back({name, [fn](Component& c, std::string_view arg) {
                    T& self = static_cast<T&>(c);
                    if constexpr (std::is_same_v<Arg, std::string>) {
                      (self.*fn)(std::string(arg));
                    } else if constexpr (std::is_same_v<Arg, std::string_view>) {
                      (self.*fn)(arg);
                    } else if constexpr (std::is_same_v<Arg, bool>) {
                      // Anything else is refused like a bad number, so a stray host text
                      // never switches a setting off without a log line.
                      if (arg == "true" || arg == "1") (self.*fn)(true);
                      else if (arg == "false" || arg == "0") (self.*fn)(false);
                      else return false;
                    } else if constexpr (std::is_integral_v<Arg>) {
                      // Parsed as int whatever the integer type, so text beyond the int range is
                      // refused even for a wider parameter.
                      int v = 0;
                      if (!detail::ParseArgInt(arg, v)) return false;
                      (self.*fn)(static_cast<Arg>(v));
                    } else if constexpr (std::is_floating_point_v<Arg>) {
                      // A double parameter also goes through float and gets only float precision.
                      float v = 0;
                      if (!detail::ParseArgFloat(arg, v)) return false;
                      (self.*fn)(static_cast<Arg>(v));
                    } else {
                      // Reached only when no branch above matched, where the condition is false,
                      // so an unsupported parameter type stops the build with this message.
                      static_assert(std::is_same_v<Arg, std::string>, "operations take no argument, a text, a number or a bool");
                    }
                    return true;
                  }});
  return *this;
}

}  // namespace dh
