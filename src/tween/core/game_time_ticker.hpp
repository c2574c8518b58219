#pragma once
// Follows the engine's scaled game time: it stands still while the time
// scale is 0. Its clock counts from the moment it was set up.

#include "tween/core/ticker.hpp"

namespace Tweening::Core {

class GameTimeTicker : public Ticker {
 public:
  GameTimeTicker();

  double Ticks() const override;
  void Setup() override;
  // Raises Tick (the clock itself follows the engine's game time).
  void Update();
};

}  // namespace Tweening::Core
