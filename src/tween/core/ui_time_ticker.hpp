#pragma once
// Sums the UI clock (engine::Time::uiDeltaTime: real frame time, capped at
// 1/15 s while the game is paused), so tweens on it keep moving at time
// scale 0. The sum is kept in double precision: a float sum stops growing
// once it is large enough that a frame's time is below half its precision,
// which happens after a few days of play and would freeze every UI tween.

#include "tween/core/ticker.hpp"

namespace Tweening::Core {

class UiTimeTicker : public Ticker {
 public:
  UiTimeTicker();

  double Ticks() const override { return _time; }
  void Setup() override;
  // Adds this frame's UI clock time, then raises Tick.
  void Update();

 private:
  double _time = 0;
};

}  // namespace Tweening::Core
