// A headless world with the engine's core and UI components registered, for the targets that
// feed scene data, prefabs and host callbacks into the engine.
#pragma once

#include <nlohmann/json.hpp>

#include "core/World.h"
#include "ui/UiComponents.h"

namespace dh::fuzz {

inline void RegisterOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterUiComponents();
}

// The scene loader's own reading of a file: one JSON object, else nothing.
inline bool ParseObject(const uint8_t* data, size_t size, nlohmann::json& out) {
  out = nlohmann::json::parse(data, data + size, nullptr, false);
  return !out.is_discarded() && out.is_object();
}

}  // namespace dh::fuzz
