#pragma once
// An older scene behaviour that advances the default game-time ticker once
// per physics step, on top of the tween tickers' service's once-per-frame
// advance. One lives at a time and survives scene loads; later copies
// switch their own object off.

#include <memory>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "tween/core/game_time_ticker.hpp"

namespace Tweening::Core {

class TweenerControler : public engine::Behaviour {
 public:
  // The one live TweenerControler (null when none lives).
  static TweenerControler* Instance() { return instance_.get(); }
  // The game-time ticker it advances (the default ticker it adopted, or
  // one it made default).
  static const std::shared_ptr<GameTimeTicker>& ticker() { return ticker_; }
  static void ResetForTests();

  void OnCreated() override;
  void OnPhysicsStep() override;

 private:
  static engine::Ref<TweenerControler> instance_;
  static std::shared_ptr<GameTimeTicker> ticker_;
};

}  // namespace Tweening::Core
