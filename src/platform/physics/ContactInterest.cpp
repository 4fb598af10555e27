/*
 * Keeps one shared table that gives each declared tag a bit and each declaring class a mask of
 * those bits. Declare fills it; ActsOn and TagsOf turn an object into masks with the same layout,
 * so one side's ActsOn can be ANDed with the other's TagsOf.
 */
#include "physics/ContactInterest.h"

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Registry.h"

namespace dh {

namespace {
constexpr size_t kTagBits = 15;  // bit 15 is kAny
}  // namespace

ContactInterest& ContactInterest::Get() {
  static ContactInterest table;
  return table;
}

void ContactInterest::Declare(const TypeInfo& type, std::initializer_list<std::string_view> tags) {
  uint16_t bits = 0;
  for (std::string_view tag : tags) {
    size_t i = 0;
    while (i < tags_.size() && tags_[i] != tag) ++i;
    if (i == tags_.size()) {
      if (tags_.size() == kTagBits) {
        Log::Error("contact tags: more than 15 declared; " + type.name() +
                   " acts on every collider");
        bits = kAll;
        break;
      }
      tags_.emplace_back(tag);
    }
    // The bit is the tag's place in tags_: the third tag declared has i = 2 and gives 0x0004.
    bits = static_cast<uint16_t>(bits | (1u << i));
  }
  for (auto& [t, b] : types_)
    if (t == &type) {
      // A repeated declaration replaces the class's earlier mask; the two are not merged.
      b = bits;
      return;
    }
  types_.push_back({&type, bits});
}

uint16_t ContactInterest::ActsOn(const Component& c) const {
  const TypeInfo& type = c.type();
  if (!(type.hooks() & kHookContact)) return 0;
  for (const auto& [t, bits] : types_)
    if (t == &type) return bits;
  return kAll;
}

uint16_t ContactInterest::ActsOn(const GameObject& go) const {
  uint16_t bits = 0;
  for (const auto& c : go.components()) bits = static_cast<uint16_t>(bits | ActsOn(*c));
  return bits;
}

uint16_t ContactInterest::TagsOf(const GameObject& go) const {
  // With "bullet" second in tags_, an object so tagged yields 0x8002; an undeclared tag leaves
  // just kAny, which only kAll listeners match.
  for (size_t i = 0; i < tags_.size(); ++i)
    if (tags_[i] == go.tag()) return static_cast<uint16_t>(kAny | (1u << i));
  return kAny;
}

}  // namespace dh
