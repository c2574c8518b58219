#include "tween/core/block_pool.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define TDQ_POISON_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TDQ_POISON_BLOCKS 1
#endif
#endif

#ifdef TDQ_POISON_BLOCKS
#include <sanitizer/asan_interface.h>
#endif

namespace Tweening::Core {

namespace {
// A block outside use reads as freed memory to the address sanitizer, so
// that a tween used after it died is still caught in the test build.
void Unpoison(void* block, std::size_t bytes) {
#ifdef TDQ_POISON_BLOCKS
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
  (void)block;
  (void)bytes;
#endif
}
void Poison(void* block, std::size_t bytes) {
#ifdef TDQ_POISON_BLOCKS
  ASAN_POISON_MEMORY_REGION(block, bytes);
#else
  (void)block;
  (void)bytes;
#endif
}
}  // namespace

void* BlockPool::Allocate() {
  void* block;
  if (!freed_.empty()) {
    block = freed_.back();
    freed_.pop_back();
  } else {
    if (cut_ == kBlocksPerChunk) {
      ++chunk_;
      cut_ = 0;
    }
    if (chunk_ == chunks_.size()) {
      const std::size_t bytes = blockSize_ * kBlocksPerChunk;
      // Owned from the start, so that a list that cannot grow lets it go.
      std::unique_ptr<std::byte, ChunkDelete> chunk(
          static_cast<std::byte*>(::operator new(bytes, std::align_val_t{kAlignment})));
      freed_.reserve((chunks_.size() + 1) * kBlocksPerChunk);
      chunks_.push_back(std::move(chunk));
      Poison(chunks_.back().get(), bytes);
    }
    block = chunks_[chunk_].get() + cut_++ * blockSize_;
  }
  Unpoison(block, blockSize_);
  ++inUse_;
  return block;
}

void BlockPool::Free(void* block) noexcept {
  Poison(block, blockSize_);
  if (--inUse_ == 0) {
    // Nothing is left: the next blocks are cut from the start again.
    freed_.clear();
    chunk_ = 0;
    cut_ = 0;
    return;
  }
  freed_.push_back(block);
}

}  // namespace Tweening::Core
