// Internal to physics: which pairs of colliders touch, step by step, and what changed.
//
// Colliders are named by their physics slot. Each fixed step: BeginStep, Touch for every
// pair touching now (repeats allowed), EndStep to get the changes against the last step:
// first the exits of trigger pairs that no longer touch, then the enters of new pairs, each
// group in slot order. Exits go first so that a body crossing from one trigger into the next
// ends inside the second. Forget a slot when its collider leaves the simulation; its trigger
// contacts then end. Nothing allocates once the buffers have grown to the busiest step.
#pragma once

#include <cstdint>
#include <vector>

#include "math/Vec.h"

namespace dh {

class ContactTracker {
 public:
  struct Contact {
    uint32_t a = 0, b = 0;  // slots
    bool trigger = false;   // a trigger pair (else two solids)
    Vec3 point;             // world contact point
    Vec3 normal;            // unit, from b toward a
    Vec3 relativeVelocity;  // b's velocity minus a's, m/s
  };
  enum class Change : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
  struct Event {
    Change change;
    Contact contact;
  };

  void Reserve(size_t pairs);
  void BeginStep() { current_.clear(); }
  void Touch(const Contact& c);
  // Appends this step's changes (see above). Solid pairs end silently.
  void EndStep(std::vector<Event>& out);
  // Whether the pair touched at the end of the last step.
  bool WasTouching(uint32_t a, uint32_t b) const;
  // Drops every pair of `slot`, appending the exits of its trigger pairs.
  void Forget(uint32_t slot, std::vector<Event>& out);
  size_t pairCount() const { return previous_.size(); }

 private:
  struct Entry {
    uint64_t key;
    Contact contact;
  };
  // This step's touches are sorted as keys with their place in the list (a sixth of an
  // entry's bytes to move), the first touch of a pair winning.
  struct Order {
    uint64_t key;
    uint32_t index;
  };
  void SortOrder();
  static uint64_t Key(uint32_t a, uint32_t b) {
    return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
  }
  std::vector<Entry> previous_;  // sorted by key, one entry per pair
  std::vector<Entry> current_;  // in touch order until EndStep sorts it
  std::vector<Order> order_, orderScratch_;
  std::vector<Entry> sorted_;
};

}  // namespace dh
