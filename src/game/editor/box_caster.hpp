#pragma once
// BoxCaster: a leftover probe that asks which colliders a box would touch.
// It adds a disabled trigger box to its object at start; CheckCollisions
// places that box over the subject's size at a position, switches it on and
// counts what entered it, which is always 0 there and then (the box's
// contacts only arrive with a later physics step), and clears its list.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

class BoxCaster : public engine::Behaviour {
 public:
  bool checking = false;
  engine::Ref<engine::BoxCollider> boxCollider;
  std::vector<engine::Ref<engine::Collider>> collisions;

  void OnStarted() override;
  void OnZoneEnter(engine::Collider& other) override;

  std::int32_t CheckCollisions(const engine::BoxCollider& subject, engine::Vector3 position);

 private:
  void cleanup();
};
