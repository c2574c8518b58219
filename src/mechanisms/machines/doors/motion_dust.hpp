#pragma once
// The dust and sparks of a moving mechanism: on while it moves, off when
// the motion ends or is cut short, so that nothing keeps emitting after an
// interrupted motion. Destroyed systems are skipped.

#include <vector>

#include "engine/core/ref.hpp"

namespace engine {
class ParticleSystem;
}

struct MotionDust {
  MotionDust() = delete;

  using Systems = std::vector<engine::Ref<engine::ParticleSystem>>;

  // Plays each system and switches its emission on.
  static void On(const Systems& systems);
  // Stops each system and switches its emission off.
  static void Off(const Systems& systems);
  // `first` followed by `second`.
  static Systems Join(const Systems& first, const Systems& second);
};
