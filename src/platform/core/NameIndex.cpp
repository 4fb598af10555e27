#include "core/NameIndex.h"

namespace dh {

uint64_t NameIndex::Hash(std::string_view s) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Mix the high bits down: the table uses the low bits.
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 32;
  return h;
}

void NameIndex::Grow() {
  std::vector<Entry> old;
  old.swap(slots_);
  size_t cap = old.empty() ? 256 : old.size();
  // Double only when live entries need it; a table full of tombstones is just rebuilt.
  if (count_ * 2 >= cap / 2) cap *= 2;
  slots_.assign(cap, Entry{});
  used_ = count_;
  size_t mask = cap - 1;
  for (const Entry& e : old) {
    if (!e.obj) continue;
    size_t i = e.hash & mask;
    while (slots_[i].obj) i = (i + 1) & mask;
    slots_[i] = {e.hash, e.obj, false};
  }
}

void NameIndex::Insert(uint64_t hash, GameObject* obj) {
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].obj) i = (i + 1) & mask;
  if (!slots_[i].tombstone) ++used_;
  slots_[i] = {hash, obj, false};
  ++count_;
}

void NameIndex::Erase(uint64_t hash, GameObject* obj) {
  if (slots_.empty()) return;
  size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask, n = 0; n < slots_.size(); i = (i + 1) & mask, ++n) {
    Entry& e = slots_[i];
    if (!e.obj && !e.tombstone) return;
    if (e.obj == obj) {
      e.obj = nullptr;
      e.tombstone = true;
      --count_;
      return;
    }
  }
}

}  // namespace dh
