#pragma once
// FakeCarouselAnimator: a conveyor that only looks like one. Its track
// slides and its screw turns at `CurrentSpeed`, with no physics. The three
// parts are level data; a track tile of no width is reported once and the
// track then stands still.

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

class FakeCarouselAnimator : public engine::Behaviour {
 public:
  float CurrentSpeed = 50;
  engine::Ref<engine::Transform> screw;
  engine::Ref<engine::Sprite> trackSprite;      // tiled
  engine::Ref<engine::Sprite> trackBaseSprite;  // sliced
  float trackSpriteWidth = 0, trackWidth = 0, trackHeight = 0, trackOffset = 0;

  void OnStarted() override;
  void OnFrame() override;

 private:
  bool badTile_ = false;
};
