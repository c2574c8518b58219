/*
 * Measures the track and its base once at start, then fakes motion each frame by changing the
 * tiled track's width while the screw rotates.
 */
#include "effects/scenery/fake_carousel_animator.hpp"

#include "effects/scenery/track_scroll.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"

void FakeCarouselAnimator::OnStarted() {
  if (auto* base = trackBaseSprite.get()) trackWidth = base->dimensions().x;
  if (auto* track = trackSprite.get()) {
    trackHeight = track->dimensions().y;
    trackSpriteWidth = track->untrimmedSize().x;
    // Written as a negation so that a NaN width also counts as bad.
    badTile_ = !(trackSpriteWidth > 0);
    if (badTile_)
      engine::log::Error("FakeCarouselAnimator ({}): the track sprite's tile has no width; the track stands still",
                         gameObject().Path());
  }
}

void FakeCarouselAnimator::OnFrame() {
  // Comes before the track check, so the screw turns even when the track cannot.
  if (auto* s = screw.get()) s->Rotate({0, 0, CurrentSpeed * -0.15f});
  auto* track = trackSprite.get();
  if (!track || badTile_) return;
  trackOffset = scenery::WrapTrackOffset(trackOffset + CurrentSpeed * static_cast<float>(engine::Time::deltaTime()),
                                         trackSpriteWidth);
  // With a base of 200, a tile of 40 and an offset of 10, the track is 170 wide.
  track->SetDimensions({trackWidth + trackOffset - trackSpriteWidth, trackHeight});
}
