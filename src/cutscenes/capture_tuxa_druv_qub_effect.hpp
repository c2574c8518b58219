#pragma once
// CaptureTuxaDruvQubEffect: the intro's capture scene. The apple falls,
// rolls bouncing to its mark, the food pile shrinks away, leaves burst, the
// food and the apple vanish, and a trap drops onto the three characters
// while the scenery above comes down with it.
//
// Its parts are found by name when it is created, and their start places
// recorded then: Reset puts back exactly what was recorded (a part that was
// missing is left alone), whenever the movie is stopped, however far the
// chain had come.

#include "cutscenes/movie_effect_behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class CaptureTuxaDruvQubEffect : public MovieEffectBehaviour {
 public:
  float AppleDropSpeed = 100;
  float AppleDropHeight = 800;
  float AppleKickSpeed = 100;
  float AppleKickHeight = 200;
  float AppleKickFrequence = 3;
  float AppleKickAttenuation = 0.3f;
  float FoodZoom = 2;
  float FoodZoomDelay = 1;
  float FoodZoomSpeed = 0.5f;
  float TrapMinDropSpeed = 0.4f;
  float TrapMaxDropSpeed = 7;
  float TrapDropAcceleration = 0.01f;
  float TrapDropHeight = 300;

  // Start places recorded at creation.
  engine::Vector2 appleTranslation{};
  float trackStartPos = 0;  // the trap's local y
  float dropStartPos = 0;   // the falling group's local y

  engine::Ref<engine::Transform> apple, appleMark, trap, foodPile, poofObjects, dropObjects;
  engine::Ref<engine::ParticleSystem> leaves;

  void OnCreated() override;
  void Play() override;
  void Reset() override;

 private:
  engine::Routine DropApple();
  engine::Routine ZoomFood();
  // Both falls run until the group reaches `target`.
  engine::Routine DropObjects(float target);
  engine::Routine DropTrap(float target);
};
