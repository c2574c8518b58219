#pragma once
// ParallaxLayer: one background layer of a ParallaxCamera, as level data
// sets it: the camera that draws it and how far it follows the root's
// moves (1 moves with the root, 0 stays put, 0.5 moves half as far).

#include "engine/core/ref.hpp"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

struct ParallaxLayer {
  engine::Ref<engine::Camera> camera;
  float speed = 1;
  // The layer camera's transform, taken when the parallax starts.
  engine::Ref<engine::Transform> transform;
};
