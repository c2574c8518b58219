#pragma once
// A flood-effect zone (an object tagged "FloodEffect" with a collider):
// its child "Effects" (ripples, bubbles) stays hidden until a swamp's
// water reaches the zone, then shows at the water's height while the water
// stays in it.

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Transform;
}

class FloodTriggerController : public engine::Behaviour {
 public:
  static constexpr const char* kTag = "FloodEffect";

  engine::Ref<engine::Transform> effects;

  void OnStarted() override;

  void EnableEffects();
  void DisableEffects();
  // The effects' world y becomes `height`; x and z stay.
  void SetEffectsHeight(float height);

 private:
  engine::Transform* Effects();
};
