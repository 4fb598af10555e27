// Internal to physics: Bullet's memory, from free lists of recycled blocks.
//
// Bullet allocates as it goes: a broadphase proxy and tree node for every collision object it
// is given, tree nodes when a proxy moves between its trees, shapes and compounds when a body
// is rebuilt. Switching an object off and on, or a door starting to swing, would reach the
// heap every time. Every Bullet block up to 512 bytes comes from a free list of its size
// class, refilled from 64 KB slabs, so that a steady game reuses what it has; larger blocks
// go to the heap as before. Installed when the program starts (before Bullet allocates
// anything) and kept to the end. Sanitizer builds leave Bullet on the heap, so that the
// sanitizers still see its blocks.
#pragma once

#include <cstdint>

namespace dh {

struct BulletAllocatorStats {
  uint64_t allocations = 0;  // blocks Bullet asked for
  uint64_t heapTakes = 0;    // of them, or for slabs, calls that reached the heap
  bool pooled = false;       // false in sanitizer builds
};

BulletAllocatorStats BulletAllocations();

}  // namespace dh
