#pragma once
// The tween tickers' service: it makes the game-time ticker (the default
// clock of every tween, and the one whose Tick runs the update pass) and
// the UI-time ticker (for tweens that move while the game is paused), and
// advances both once per rendered frame, game time first.

#include <memory>

#include "game/managers/i_manager.hpp"
#include "tween/core/game_time_ticker.hpp"
#include "tween/core/ui_time_ticker.hpp"

namespace Assets::Scripts::Managers {

class TweenerManager : public IManager {
 public:
  void Init() override;
  // Update of the game-time ticker, then of the UI-time ticker. A failure
  // in one is logged and does not hold the other back.
  void FixedUpdate() override;
  void ApplicationPause() override {}
  void ApplicationQuit() override {}

  // Null until Init.
  const std::shared_ptr<Tweening::Core::GameTimeTicker>& GameTimeTicker() const { return gameTimeTicker_; }
  const std::shared_ptr<Tweening::Core::UiTimeTicker>& UiTimeTicker() const { return uiTimeTicker_; }

 private:
  std::shared_ptr<Tweening::Core::GameTimeTicker> gameTimeTicker_;
  std::shared_ptr<Tweening::Core::UiTimeTicker> uiTimeTicker_;
};

}  // namespace Assets::Scripts::Managers
