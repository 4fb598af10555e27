#include "physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

namespace dh {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kGrain = 16;     // size classes are 16 bytes apart; the header is one grain
constexpr size_t kClasses = 128;  // up to 2 KB (a rigid body is 0.75 KB)
constexpr size_t kSlab = 64 * 1024;

struct Pool {
  std::mutex lock;
  void* free[kClasses + 1] = {};  // by class; class 0 marks a block from the heap
  char* slab = nullptr;
  size_t slabLeft = 0;
  std::atomic<uint64_t> allocations{0};
  std::atomic<uint64_t> heapTakes{0};
};

// Never destroyed: Bullet may free blocks from static destructors after ours would have run.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

void* Allocate(size_t size) {
  Pool& p = ThePool();
  p.allocations.fetch_add(1, std::memory_order_relaxed);
  const size_t cls = (size + kGrain - 1) / kGrain;
  if (cls == 0 || cls > kClasses) {
    p.heapTakes.fetch_add(1, std::memory_order_relaxed);
    auto* block = static_cast<char*>(std::malloc(size + kGrain));
    if (!block) return nullptr;
    *reinterpret_cast<size_t*>(block) = 0;
    return block + kGrain;
  }
  std::lock_guard<std::mutex> hold(p.lock);
  char* block;
  if (p.free[cls]) {
    block = static_cast<char*>(p.free[cls]);
    p.free[cls] = *reinterpret_cast<void**>(block);
  } else {
    const size_t need = (cls + 1) * kGrain;
    if (p.slabLeft < need) {
      // The rest of the old slab is left unused (less than a block).
      p.heapTakes.fetch_add(1, std::memory_order_relaxed);
      p.slab = static_cast<char*>(std::malloc(kSlab));
      if (!p.slab) {
        p.slabLeft = 0;
        return nullptr;
      }
      p.slabLeft = kSlab;
    }
    block = p.slab;
    p.slab += need;
    p.slabLeft -= need;
  }
  *reinterpret_cast<size_t*>(block) = cls;
  return block + kGrain;
}

void Free(void* ptr) {
  if (!ptr) return;
  char* block = static_cast<char*>(ptr) - kGrain;
  const size_t cls = *reinterpret_cast<size_t*>(block);
  if (cls == 0) {
    std::free(block);
    return;
  }
  Pool& p = ThePool();
  std::lock_guard<std::mutex> hold(p.lock);
  *reinterpret_cast<void**>(block) = p.free[cls];
  p.free[cls] = block;
}

// Before main, so that every block Bullet frees came from here.
const bool gInstalled = [] {
  if (kPooled) btAlignedAllocSetCustom(&Allocate, &Free);
  return kPooled;
}();

}  // namespace

BulletAllocatorStats BulletAllocations() {
  BulletAllocatorStats s;
  s.pooled = gInstalled;
  s.allocations = ThePool().allocations.load(std::memory_order_relaxed);
  s.heapTakes = ThePool().heapTakes.load(std::memory_order_relaxed);
  return s;
}

}  // namespace dh
