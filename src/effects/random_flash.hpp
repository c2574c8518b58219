#pragma once
// RandomFlash: a lamp that waits a random while, flashes `FlashColor` for a
// random moment, then flickers back to its own colours over `FadeDuration`,
// for ever while active. It lights `Targets` (each target's own sprite), or
// its own sprite when `Targets` is empty. Durations are game time.

#include <memory>
#include <vector>

#include "effects/effect_behaviour.hpp"
#include "effects/i_state.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
class GameObject;
}

class RandomFlash : public EffectBehaviour {
 public:
  using IState = Assets::Scripts::Core::IState;

  // What the three states share: their owner, and nothing to do on leaving.
  class FlashState : public IState {
   public:
    void Deactivate(float) override {}

   protected:
    explicit FlashState(RandomFlash& owner) : _randomFlash(owner) {}
    RandomFlash& _randomFlash;
  };

  class WaitinigState final : public FlashState {
   public:
    explicit WaitinigState(RandomFlash& owner) : FlashState(owner) {}
    void Activate(float t) override;
    void Update(float t) override;
    float _playTime = 0;
  };

  class PlayingState final : public FlashState {
   public:
    explicit PlayingState(RandomFlash& owner) : FlashState(owner) {}
    void Activate(float t) override;
    void Update(float t) override;
    float _fadeTime = 0;
  };

  class FadingState final : public FlashState {
   public:
    explicit FadingState(RandomFlash& owner) : FlashState(owner) {}
    void Activate(float t) override;
    void Update(float t) override;
    float _waitTime = 0;
    float _initialTime = 0;
  };

  // The three states, made at start (null before).
  std::unique_ptr<IState> Waiting, Fading, Playing;
  std::vector<engine::Ref<engine::GameObject>> Targets;
  float BaseFlashDuration = 0.2f;
  float FlashDurationDeviation = 0.1f;
  float BaseWaitDuration = 2.0f;
  float WaitDurationDeviation = 1.0f;
  float FadeDuration = 0.5f;
  engine::Color FlashColor = engine::Color::white();
  // One per target (null where a target has no sprite), or the own sprite.
  std::vector<engine::Ref<engine::Sprite>> Sprites;
  std::vector<engine::Color> BaseColors;
  // One of the three states above once started; not an owner.
  IState* CurrentState = nullptr;

  void OnStarted() override;
  void OnFrame() override;

  // Leaves the current state (if any) and enters `state` at the game time.
  void SetState(IState& state);

 private:
  void PaintAll(engine::Color color);
  void PaintBase();
};
