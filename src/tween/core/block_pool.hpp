#pragma once
// Where tweens live. Each tween (with its handle's count) takes one block,
// cut from large chunks in address order and a cache line aligned, so that
// the update pass, which walks the live tweens in the order they were
// made, reads memory in order too: a batch of tweens made together sits
// side by side, and the fields the pass reads are the first two lines of
// each block. A freed block is reused first; once no block is in use the
// chunks are cut again from their start, so the next batch is in order
// again. The chunks are kept for the next tweens, never given back.
//
// Main thread only, as the tween core is.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/no_destructor.hpp"

namespace Tweening::Core {

class BlockPool {
 public:
  static constexpr std::size_t kAlignment = 64;  // a cache line
  static constexpr std::size_t kBlocksPerChunk = 128;

  // blockSize: a multiple of kAlignment.
  explicit BlockPool(std::size_t blockSize) : blockSize_(blockSize) {}
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  void* Allocate();
  void Free(void* block) noexcept;
  std::size_t blocksInUse() const { return inUse_; }

  // The pool of blocks of `Bytes` (rounded up to whole cache lines). It is
  // never destroyed: tween handles held by other process-wide objects can
  // be released after its destructor would have run.
  template <std::size_t Bytes>
  static BlockPool& For() {
    constexpr std::size_t size = (Bytes + kAlignment - 1) / kAlignment * kAlignment;
    static engine::NoDestructor<BlockPool> pool(size);
    return *pool;
  }

 private:
  struct ChunkDelete {
    void operator()(std::byte* p) const { ::operator delete(p, std::align_val_t{kAlignment}); }
  };

  std::size_t blockSize_;
  std::vector<std::unique_ptr<std::byte, ChunkDelete>> chunks_;
  std::size_t chunk_ = 0;  // the chunk being cut
  std::size_t cut_ = 0;    // blocks cut from it so far
  // Freed blocks, the latest last; room is kept for every block cut, so
  // that freeing never allocates.
  std::vector<void*> freed_;
  std::size_t inUse_ = 0;
};

// An allocator over BlockPool for std::allocate_shared: the one object it
// is asked for at a time takes a block of its own size.
template <class T>
struct PooledAllocator {
  using value_type = T;

  PooledAllocator() = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= BlockPool::kAlignment);
    if (n != 1) return std::allocator<T>().allocate(n);
    return static_cast<T*>(BlockPool::For<sizeof(T)>().Allocate());
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) return std::allocator<T>().deallocate(p, n);
    BlockPool::For<sizeof(T)>().Free(p);
  }

  template <class U>
  bool operator==(const PooledAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace Tweening::Core
