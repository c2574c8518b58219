#pragma once
// AppleDropEffect: the apple ("ObjetosMexem"/"Maca") falls `DropDistance`
// units, faster and faster: after t seconds it has fallen (t x Speed)^2.
// Reset puts it back where the drop found it.

#include "cutscenes/movie_effect_behaviour.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Transform;
}

class AppleDropEffect : public MovieEffectBehaviour {
 public:
  float DropDistance = 600;
  float Speed = 100;
  float translation = 0;
  engine::Ref<engine::Transform> apple;

  void OnCreated() override;
  void Play() override;
  void Reset() override;

 private:
  engine::Routine Drop();
};
