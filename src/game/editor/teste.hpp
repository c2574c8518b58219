#pragma once
// Teste: a leftover walk test. Its object walks 700 units to the right at
// 2.5 units a frame playing "AndaTeste" on `Druv`, then stops and plays
// "IdleTeste".

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class SpriteAnimator;
}

class Teste : public engine::Behaviour {
 public:
  static constexpr float kDistance = 700;
  static constexpr float kStep = 2.5f;

  engine::Ref<engine::SpriteAnimator> Druv;
  bool parou = false;
  float final = 0;

  void OnStarted() override;
  void OnFrame() override;
};
