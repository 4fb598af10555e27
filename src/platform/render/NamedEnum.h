// Reading an enum field from scene data by name ("Point", "cube") or by its number, so scene
// files stay readable and still accept the numeric form.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "core/LoadContext.h"

namespace dh {

// `names[i]` is the name of value i; names compare case-insensitively.
template <class E, size_t N>
bool ReadNamedEnum(const nlohmann::json& j, const char* const (&names)[N], E& out,
                   LoadContext& ctx) {
  if (j.is_number_integer()) {
    int v = j.get<int>();
    if (v >= 0 && static_cast<size_t>(v) < N) {
      out = static_cast<E>(v);
      return true;
    }
  } else if (j.is_string()) {
    const std::string s = j.get<std::string>();
    for (size_t i = 0; i < N; ++i) {
      const char* n = names[i];
      size_t k = 0;
      while (k < s.size() && n[k] && (s[k] | 0x20) == (n[k] | 0x20)) ++k;
      if (k == s.size() && !n[k]) {
        out = static_cast<E>(i);
        return true;
      }
    }
  }
  std::string known;
  for (size_t i = 0; i < N; ++i) known += (i ? ", " : "") + std::string(names[i]);
  ctx.Error("unknown value " + j.dump() + " (expected one of " + known + ")");
  return false;
}

}  // namespace dh
