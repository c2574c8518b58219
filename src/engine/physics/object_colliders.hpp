#pragma once
// The colliders each game object carries, for the physics world's sync: a
// table keyed by the object, open addressing with linear probing, so that
// finding the colliders of an object that moved costs one or two reads of
// one array rather than a walk through a node-based map.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class GameObject;

class ObjectColliders {
 public:
  void Add(const GameObject* object, Collider* collider);
  void Remove(const GameObject* object, Collider* collider);
  // Calls `f(collider)` for each collider of `object`, in no set order.
  template <class F>
  void ForEach(const GameObject* object, F f) const {
    if (slots_.empty()) return;
    for (std::size_t i = Home(object);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (!s.object) return;
      if (s.object == object) f(s.collider);
    }
  }
  std::size_t size() const { return count_; }

 private:
  struct Slot {
    const GameObject* object = nullptr;
    Collider* collider = nullptr;
  };
  std::size_t Home(const GameObject* object) const {
    auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
    h ^= h >> 29;
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32) & mask_;
  }
  void Rehash(std::size_t capacity);

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

}  // namespace engine
