/*
 * Turns JSON scene values into layer masks, colours, curves and event lists, and parses the text
 * arguments of operations. The readers report bad data through the load context and return false,
 * while the two argument parsers only return false and leave reporting to their caller. Targets in
 * event lists are not looked up during the read: each is handed to the context with a callback
 * that fills it in later, so the list must stay in place until then.
 */
#include "core/Reflect.h"

#include <cmath>
#include <cstdlib>

#include "core/Layers.h"

namespace dh {

namespace detail {

bool ReadFloats(const Json& j, float* out, size_t n, LoadContext& ctx, const char* what) {
  if (!j.is_array() || j.size() != n) {
    ctx.Error(std::string("expected ") + what);
    return false;
  }
  // Checked in full before anything is written, so a bad third number does not leave the first two
  // changed in the caller's vector.
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) {
      ctx.Error(std::string("expected numbers in ") + what);
      return false;
    }
  }
  for (size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
  return true;
}

bool ParseArgInt(std::string_view s, int& out) {
  // Comparing r.ptr with the end refuses trailing text: "12x" parses as 12 but stops at the x.
  // Since out may already hold that 12, callers must go by the result.
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseArgFloat(std::string_view s, float& out) {
  // from_chars for float is in libstdc++ 11+, which GCC 12 ships.
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // "nan" and "inf" parse, but no field or operation of ours means them.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

}  // namespace detail

bool FieldCodec<uint32_t>::Read(const Json& j, uint32_t& v, LoadContext& ctx) {
  if (j.is_number_integer()) {
    // A negative number wraps, so -1 in the data sets all 32 bits.
    v = static_cast<uint32_t>(j.get<int64_t>());
    return true;
  }
  if (j.is_array()) {
    uint32_t mask = 0;
    for (const Json& e : j) {
      // An entry that is neither text nor integer becomes -1, so the range check below refuses it
      // along with bad layer numbers.
      int layer = e.is_string() ? Layer::NameToLayer(e.get<std::string>()) : (e.is_number_integer() ? e.get<int>() : -1);
      if (layer < 0 || layer >= Layer::Count) {
        ctx.Error("unknown layer " + e.dump());
        return false;
      }
      mask |= Layer::Bit(layer);
    }
    v = mask;
    return true;
  }
  if (j.is_string() && j.get<std::string>() == "everything") {
    v = Layer::AllLayers;
    return true;
  }
  ctx.Error("expected a layer mask (number or list of layer names)");
  return false;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool FieldCodec<Color>::Read(const Json& j, Color& v, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
      float c[4] = {1, 1, 1, 1};
      // Each step of i covers two digits, at i + 1 and i + 2, and i / 2 is the channel. "#ff8000"
      // gives 255, 128 and 0, so about (1, 0.5, 0); the loop ends at i = 6 and alpha keeps its
      // default of 1. Nine characters allow one more step, which sets alpha.
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
          ctx.Error("bad colour " + s);
          return false;
        }
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      v = {c[0], c[1], c[2], c[3]};
      return true;
    }
    ctx.Error("bad colour " + s + " (expected #rrggbb or [r, g, b, a])");
    return false;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    if (!detail::ReadFloats(j, c, j.size(), ctx, "[r, g, b, a]")) return false;
    v = {c[0], c[1], c[2], c[3]};
    return true;
  }
  ctx.Error("expected a colour [r, g, b, a]");
  return false;
}

bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& v, LoadContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected a curve [[time, value], ...]");
    return false;
  }
  // Built aside and moved into v at the end, so a bad key leaves the old curve whole.
  AnimationCurve c;
  for (const Json& k : j) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
      ctx.Error("curve key must be [time, value] or [time, value, inTangent, outTangent]");
      return false;
    }
    float f[4] = {0, 0, 0, 0};
    if (!detail::ReadFloats(k, f, k.size(), ctx, "curve key")) return false;
    c.keys.push_back({f[0], f[1], f[2], f[3]});
  }
  // Only a step back in time is refused; two keys may share the same time.
  for (size_t i = 1; i < c.keys.size(); ++i)
    if (c.keys[i].time < c.keys[i - 1].time) {
      ctx.Error("curve keys must be in time order");
      return false;
    }
  v = std::move(c);
  return true;
}

bool FieldCodec<EventList>::Read(const Json& j, EventList& v, LoadContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected a list of calls [{\"target\":..., \"component\":..., \"op\":...}]");
    return false;
  }
  v.calls.clear();
  // Sized once, because the callbacks below hold references to elements and a later resize would
  // leave them dangling.
  v.calls.resize(j.size());
  // A bad call clears ok but the loop goes on, so one load reports the problems of all the calls
  // in the list.
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& e = j[i];
    EventCall& call = v.calls[i];
    if (!e.is_object() || !e.contains("target") || !e.contains("component") || !e.contains("op") ||
        !e["target"].is_string() || !e["component"].is_string() || !e["op"].is_string()) {
      ctx.Error("each call needs text members target, component and op");
      ok = false;
      continue;
    }
    call.component = e["component"].get<std::string>();
    call.op = e["op"].get<std::string>();
    if (e.contains("arg")) {
      const Json& a = e["arg"];
      // A number or bool is turned into its JSON text, 5 into "5" and true into "true", which is
      // the form operations parse when called.
      call.arg = a.is_string() ? a.get<std::string>() : a.dump();
    }
    // The class must already be registered when the list is read, or the call is refused.
    const TypeInfo* type = Registry::Get().Find(call.component);
    if (!type) {
      ctx.Error("unknown component class '" + call.component + "' in a call");
      ok = false;
      continue;
    }
    if (!type->FindOp(call.op)) {
      ctx.Error("class '" + call.component + "' has no operation '" + call.op + "'");
      ok = false;
      continue;
    }
    std::string path = e["target"].get<std::string>();
    std::string comp = call.component;
    // The path and class name are copied because the callback can run after this loop has ended,
    // while call and ctx are held by reference and must outlive it. A null object is stored as it
    // is, with no message from here.
    ctx.DeferRef(path, [&call, &ctx, path, comp](GameObject* go) {
      call.target = go;
      if (go && !go->GetComponent(comp)) ctx.Error("call target '" + path + "' has no component " + comp);
    });
  }
  return ok;
}

}  // namespace dh
