// Objects by name (or by tag): an open-addressing hash table with one entry per object, so
// several objects may share a name. Lookups hash the text once and touch one or two cache
// lines; nothing allocates except growth.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace dh {

class GameObject;

class NameIndex {
 public:
  static uint64_t Hash(std::string_view s);

  void Insert(uint64_t hash, GameObject* obj);
  void Erase(uint64_t hash, GameObject* obj);
  // Calls fn(obj) for every object whose key hash matches, until fn returns true; returns
  // the object for which it did, or null. Callers compare the actual text.
  template <class Fn>
  GameObject* FindIf(uint64_t hash, Fn&& fn) const {
    if (slots_.empty()) return nullptr;
    size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask, n = 0; n < slots_.size(); i = (i + 1) & mask, ++n) {
      const Entry& e = slots_[i];
      if (e.obj == nullptr && !e.tombstone) return nullptr;
      if (e.obj && e.hash == hash && fn(e.obj)) return e.obj;
    }
    return nullptr;
  }
  size_t size() const { return count_; }

 private:
  struct Entry {
    uint64_t hash = 0;
    GameObject* obj = nullptr;
    bool tombstone = false;
  };
  void Grow();
  std::vector<Entry> slots_;
  size_t count_ = 0;
  size_t used_ = 0;  // live entries plus tombstones
};

}  // namespace dh
