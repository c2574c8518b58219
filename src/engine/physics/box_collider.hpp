#pragma once
// A box collider: `size` and `center` in the object's own space (z kept as
// data; camera picks use it). Both may change every frame (under a tween):
// the collider keeps its identity and what it touches sees no exit or
// enter.

#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider final : public Collider {
 public:
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);

  Vector3 localCenter() const override { return center_; }
  Vector3 localSize() const override { return size_; }

 private:
  Vector3 size_{1, 1, 1};
  Vector3 center_{};
};

}  // namespace engine
