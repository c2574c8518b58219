#include "engine/physics/object_colliders.hpp"

namespace engine {

void ObjectColliders::Add(const GameObject* object, Collider* collider) {
  // At most half full, so that probes stay short.
  if (2 * (count_ + 1) > slots_.size()) Rehash(slots_.empty() ? 64 : 2 * slots_.size());
  std::size_t i = Home(object);
  while (slots_[i].object) i = (i + 1) & mask_;
  slots_[i] = {object, collider};
  ++count_;
}

void ObjectColliders::Remove(const GameObject* object, Collider* collider) {
  if (slots_.empty()) return;
  std::size_t i = Home(object);
  for (;; i = (i + 1) & mask_) {
    if (!slots_[i].object) return;
    if (slots_[i].object == object && slots_[i].collider == collider) break;
  }
  // Later entries of the run move back into the gap when their home allows,
  // so that no probe stops short at it.
  for (std::size_t j = (i + 1) & mask_; slots_[j].object; j = (j + 1) & mask_) {
    std::size_t home = Home(slots_[j].object);
    bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (between) continue;
    slots_[i] = slots_[j];
    i = j;
  }
  slots_[i] = {};
  --count_;
}

void ObjectColliders::Rehash(std::size_t capacity) {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(capacity, Slot{});
  mask_ = capacity - 1;
  count_ = 0;
  for (const Slot& s : old)
    if (s.object) Add(s.object, s.collider);
}

}  // namespace engine
