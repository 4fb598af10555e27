/*
 * Translates between layer names and numbers by scanning one small table.
 */
#include "core/Layers.h"

namespace dh::Layer {

namespace {
struct Named {
  const char* name;
  int layer;
};
constexpr Named kNames[] = {
    {"Default", Default}, {"TransparentFX", TransparentFX}, {"IgnoreRaycast", IgnoreRaycast},
    {"Ignore Raycast", IgnoreRaycast}, {"Water", Water}, {"UI", UI}, {"Hand", Hand},
    {"Player", Player}, {"Enemy", Enemy},
};
}  // namespace

int NameToLayer(std::string_view name) {
  for (const Named& n : kNames)
    if (name == n.name) return n.layer;
  return -1;
}

const char* LayerToName(int layer) {
  // The first match wins, so layer 2 comes back as "IgnoreRaycast", not as the spelling with a
  // space.
  for (const Named& n : kNames)
    if (n.layer == layer) return n.name;
  return "";
}

}  // namespace dh::Layer
