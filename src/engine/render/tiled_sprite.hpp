#pragma once
// A sprite made as the tiled kind (scene data may name the type
// "TiledSprite", or use "Sprite" with "kind": "Tiled").

#include "engine/render/sprite.hpp"

namespace engine {

class TiledSprite final : public Sprite {
 public:
  TiledSprite() : Sprite(Kind::Tiled) {}
};

}  // namespace engine
