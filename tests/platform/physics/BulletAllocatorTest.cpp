// Bullet's blocks from the physics' recycling pool: a freed block serves the next request of
// its size class, live blocks never overlap, big blocks still come from the heap.
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "physics/BulletAllocator.h"

namespace {

using dh::BulletAllocations;

// The pool serves up to 2 KB; Bullet's aligned allocation asks for up to 23 bytes more.
constexpr size_t kPooledSize = 2048 - 23;

TEST(BulletAllocator, ReusesFreedBlocksAndKeepsLiveOnesApart) {
  if (!BulletAllocations().pooled) GTEST_SKIP() << "sanitizer build: Bullet uses the heap";
  // Blocks of many sizes, each filled with its own byte; half freed and asked for again.
  struct Block {
    unsigned char* p;
    size_t size;
    unsigned char fill;
  };
  std::vector<Block> blocks;
  for (int i = 0; i < 600; ++i) {
    const size_t size = 1 + static_cast<size_t>(i * 37) % 2100;  // some past the pooled sizes
    auto* p = static_cast<unsigned char*>(btAlignedAlloc(size, 16));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << "Bullet's alignment kept";
    blocks.push_back({p, size, static_cast<unsigned char>(i)});
    std::memset(p, blocks.back().fill, size);
  }
  for (size_t i = 0; i < blocks.size(); i += 2) btAlignedFree(blocks[i].p);
  const dh::BulletAllocatorStats before = BulletAllocations();
  for (size_t i = 0; i < blocks.size(); i += 2) {
    if (blocks[i].size > kPooledSize) continue;  // heap-sized: not the pool's to reuse
    blocks[i].p = static_cast<unsigned char*>(btAlignedAlloc(blocks[i].size, 16));
    std::memset(blocks[i].p, blocks[i].fill, blocks[i].size);
  }
  const dh::BulletAllocatorStats after = BulletAllocations();
  EXPECT_GT(after.allocations, before.allocations);
  EXPECT_EQ(after.heapTakes, before.heapTakes) << "freed blocks served the same sizes again";
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (i % 2 == 0 && blocks[i].size > kPooledSize) continue;
    for (size_t k = 0; k < blocks[i].size; ++k)
      ASSERT_EQ(blocks[i].p[k], blocks[i].fill) << "block " << i << " overwritten at " << k;
  }
  for (size_t i = 0; i < blocks.size(); ++i)
    if (!(i % 2 == 0 && blocks[i].size > kPooledSize)) btAlignedFree(blocks[i].p);
}

TEST(BulletAllocator, BigBlocksComeFromTheHeap) {
  if (!BulletAllocations().pooled) GTEST_SKIP() << "sanitizer build: Bullet uses the heap";
  const dh::BulletAllocatorStats before = BulletAllocations();
  void* big = btAlignedAlloc(64 * 1024, 16);
  ASSERT_NE(big, nullptr);
  std::memset(big, 7, 64 * 1024);
  EXPECT_EQ(BulletAllocations().heapTakes, before.heapTakes + 1);
  btAlignedFree(big);
}

}  // namespace
