#pragma once
// A sprite made as the clipped kind (scene data may name the type
// "ClippedSprite", or use "Sprite" with "kind": "Clipped").

#include "engine/render/sprite.hpp"

namespace engine {

class ClippedSprite final : public Sprite {
 public:
  ClippedSprite() : Sprite(Kind::Clipped) {}
};

}  // namespace engine
