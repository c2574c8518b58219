#pragma once
// A sprite made as the sliced kind (scene data may name the type
// "SlicedSprite", or use "Sprite" with "kind": "Sliced").

#include "engine/render/sprite.hpp"

namespace engine {

class SlicedSprite final : public Sprite {
 public:
  SlicedSprite() : Sprite(Kind::Sliced) {}
};

}  // namespace engine
