#pragma once
// A trophy slot on the HUD (the template "HUD/Trofeu"): a small holder that
// shows its candy's picture (the child "Premio") once the candy has been
// collected. The pause menu makes one per level candy under its bar; the
// end panel makes its own for the same candies.
//
// Animate runs the fly-in: after `delay` seconds of game time a copy of the
// candy's picture ("HUD/CandySprite", with the pulse "HUD/CandyPulse")
// pops up at the centre of the HUD view, grows for hold x 0.5 s, then flies
// on a curve into the slot over TweenDuration, where the slot's picture
// shows. The growth and the flight run on the UI-time ticker, so they go on
// while the game is paused.
//
// The slot holds its candy by weak handle: a candy that is gone (destroyed
// with its crate) leaves the slot empty and flies nothing. Every flight
// keeps its own progress and copy; a checkpoint restore of the candy ends
// the flights, removes their copies and sets the picture from the
// restored state at once.

#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "tween/tween_package.hpp"

class CameraController;
class CandyController;

namespace Tweening::Core {
class Ticker;
}
namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

class TrophyController : public engine::Behaviour {
 public:
  static constexpr float candyScale = 0.7f;
  static constexpr int kZoom = 2;
  static constexpr const char* kPictureName = "Premio";
  static constexpr const char* kPulseResource = "HUD/CandyPulse";
  static constexpr const char* kCopyResource = "HUD/CandySprite";
  static constexpr const char* kFlightSound = "ColetavelAnim";
  static constexpr const char* kLandingSound = "ColetavelFim";

  // --- template data -----------------------------------------------------------
  float TweenDuration = 1;

  // --- run time ----------------------------------------------------------------
  engine::Ref<CandyController> Candy;
  std::shared_ptr<Tweening::Core::Ticker> ticker;
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::GameObject> particlePrefab;
  engine::Ref<engine::GameObject> spritePrefab;
  engine::Ref<CameraController> cameraController;

  void OnCreated() override;
  void OnDestroyed() override;

  // Follows `candy` (and no longer the one before); the slot starts empty.
  void SetCandy(CandyController& candy);
  // Starts the fly-in after `delay` seconds; the time from now at which the
  // copy lands (hold + delay + TweenDuration).
  float Animate(float hold, float delay);
  float AnimateResult(float delay);
  // Shows the candy's picture at once, with no flight.
  void Fill();
  // Ends every flight (their copies go) and the slot's own tweens.
  void KillAllTweens();

  // Whether the slot shows its candy's picture.
  bool ShowsCandy() const;
  // The copies flying now.
  std::vector<engine::GameObject*> FlyingCopies() const;

 private:
  struct Flight;
  void FlyIn(const std::shared_ptr<Flight>& flight);
  void OnCandyStateLoaded(std::int32_t newState);
  void Keep(const Tweening::TweenPtr& tween);
  void Unfollow();

  std::vector<Tweening::TweenPtr> tweens;
  std::vector<std::shared_ptr<Flight>> flights_;
  engine::EventToken loadedToken_;
  bool following_ = false;
};
