// The blocks tweens live in: cut in address order on cache lines, a freed
// block reused first, and the chunks cut from their start again once no
// block is in use.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tween/core/block_pool.hpp"

namespace tween_test {
namespace {

using Tweening::Core::BlockPool;

std::uintptr_t Address(void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(BlockPoolTest, BlocksAreCutSideBySideOnCacheLinesAcrossChunks) {
  constexpr std::size_t kSize = 320;
  BlockPool pool(kSize);
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < BlockPool::kBlocksPerChunk + 3; ++i) blocks.push_back(pool.Allocate());
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(Address(blocks[i]) % BlockPool::kAlignment, 0u) << i;
    // Within a chunk each block follows the one before.
    if (i % BlockPool::kBlocksPerChunk != 0) {
      EXPECT_EQ(Address(blocks[i]) - Address(blocks[i - 1]), kSize) << i;
    }
  }
  EXPECT_EQ(pool.blocksInUse(), blocks.size());
  for (void* b : blocks) pool.Free(b);
  EXPECT_EQ(pool.blocksInUse(), 0u);
}

TEST(BlockPoolTest, AFreedBlockIsReusedAndAnEmptyPoolStartsAgainFromItsFirstBlock) {
  BlockPool pool(64);
  void* a = pool.Allocate();
  void* b = pool.Allocate();
  void* c = pool.Allocate();
  pool.Free(b);
  EXPECT_EQ(pool.Allocate(), b);
  pool.Free(a);
  pool.Free(c);
  EXPECT_EQ(pool.Allocate(), c);  // the latest freed first
  pool.Free(b);
  pool.Free(c);
  // Nothing in use: the next batch is in order from the start, not in the
  // order the last one was freed.
  EXPECT_EQ(pool.Allocate(), a);
  EXPECT_EQ(pool.Allocate(), b);
  EXPECT_EQ(pool.Allocate(), c);
  for (void* p : {a, b, c}) pool.Free(p);
}

}  // namespace
}  // namespace tween_test
