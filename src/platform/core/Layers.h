// Object layers, 0..31. Casts and cameras take masks of them.
#pragma once

#include <cstdint>
#include <string_view>

namespace dh {

namespace Layer {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int Hand = 8;     // first-person hand models, drawn by the hand camera only
constexpr int Player = 9;
constexpr int Enemy = 10;
constexpr int Count = 32;

// "Default", "IgnoreRaycast" (also "Ignore Raycast"), "UI", "Hand", ...; -1 when unknown.
int NameToLayer(std::string_view name);
const char* LayerToName(int layer);  // "" for unnamed layers
constexpr uint32_t Bit(int layer) { return 1u << layer; }
constexpr uint32_t AllLayers = 0xffffffffu;
// What casts see by default: everything but IgnoreRaycast.
constexpr uint32_t DefaultRaycastLayers = AllLayers & ~Bit(IgnoreRaycast);
}  // namespace Layer

}  // namespace dh
