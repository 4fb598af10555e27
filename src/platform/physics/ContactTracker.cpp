#include "physics/ContactTracker.h"

#include <algorithm>

namespace dh {

void ContactTracker::Reserve(size_t pairs) {
  previous_.reserve(pairs);
  current_.reserve(pairs);
  order_.reserve(pairs);
  orderScratch_.reserve(pairs);
  sorted_.reserve(pairs);
}

void ContactTracker::Touch(const Contact& c) {
  if (c.a == c.b) return;
  current_.push_back({Key(c.a, c.b), c});
}

void ContactTracker::EndStep(std::vector<Event>& out) {
  order_.clear();
  for (size_t i = 0; i < current_.size(); ++i)
    order_.push_back({current_[i].key, static_cast<uint32_t>(i)});
  SortOrder();
  sorted_.clear();
  for (const Order& o : order_)
    if (sorted_.empty() || sorted_.back().key != o.key) sorted_.push_back(current_[o.index]);
  current_.swap(sorted_);
  // Exits: in the last step, not in this one.
  for (size_t i = 0, j = 0; j < previous_.size(); ++j) {
    while (i < current_.size() && current_[i].key < previous_[j].key) ++i;
    if (i < current_.size() && current_[i].key == previous_[j].key) continue;
    if (previous_[j].contact.trigger) out.push_back({Change::TriggerExit, previous_[j].contact});
  }
  // Enters: in this step, not in the last one.
  for (size_t i = 0, j = 0; i < current_.size(); ++i) {
    while (j < previous_.size() && previous_[j].key < current_[i].key) ++j;
    if (j < previous_.size() && previous_[j].key == current_[i].key) {
      // A pair that turned from solid to trigger (or back) is a new contact.
      if (previous_[j].contact.trigger == current_[i].contact.trigger) continue;
    }
    const Contact& c = current_[i].contact;
    out.push_back({c.trigger ? Change::TriggerEnter : Change::CollisionEnter, c});
  }
  previous_.swap(current_);
  current_.clear();
}

void ContactTracker::SortOrder() {
  // A crowd touches thousands of pairs a step. Slots below 2^16 (every level has far fewer)
  // make a 32-bit key, sorted by three counting passes of 11 bits in linear time; the passes
  // are stable, so the first touch of a pair comes first. Otherwise, or for a few pairs, a
  // comparison sort with the index breaking ties (stable_sort would allocate).
  constexpr size_t kFew = 512;
  constexpr int kBits = 11;
  constexpr uint32_t kBuckets = 1u << kBits;
  bool compact = order_.size() > kFew;
  for (size_t i = 0; compact && i < order_.size(); ++i)
    compact = (order_[i].key >> 32) < 0x10000u && (order_[i].key & 0xffffffffu) < 0x10000u;
  if (!compact) {
    std::sort(order_.begin(), order_.end(), [](const Order& x, const Order& y) {
      return x.key != y.key ? x.key < y.key : x.index < y.index;
    });
    return;
  }
  auto compactKey = [](uint64_t key) {
    return static_cast<uint32_t>(((key >> 32) << 16) | (key & 0xffffu));
  };
  orderScratch_.resize(order_.size());
  uint32_t counts[kBuckets];
  for (int shift = 0; shift < 32; shift += kBits) {
    std::fill(counts, counts + kBuckets, 0u);
    for (const Order& o : order_) ++counts[(compactKey(o.key) >> shift) & (kBuckets - 1)];
    uint32_t sum = 0;
    for (uint32_t& c : counts) {
      const uint32_t n = c;
      c = sum;
      sum += n;
    }
    for (const Order& o : order_) orderScratch_[counts[(compactKey(o.key) >> shift) & (kBuckets - 1)]++] = o;
    order_.swap(orderScratch_);
  }
}

bool ContactTracker::WasTouching(uint32_t a, uint32_t b) const {
  const uint64_t key = Key(a, b);
  auto it = std::lower_bound(previous_.begin(), previous_.end(), key,
                             [](const Entry& e, uint64_t k) { return e.key < k; });
  return it != previous_.end() && it->key == key;
}

void ContactTracker::Forget(uint32_t slot, std::vector<Event>& out) {
  size_t keep = 0;
  for (size_t i = 0; i < previous_.size(); ++i) {
    const Contact& c = previous_[i].contact;
    if (c.a == slot || c.b == slot) {
      if (c.trigger) out.push_back({Change::TriggerExit, c});
      continue;
    }
    previous_[keep++] = previous_[i];
  }
  previous_.resize(keep);
}

}  // namespace dh
