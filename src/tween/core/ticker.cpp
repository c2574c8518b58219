/*
 * Reads the clock once per Tick, and not at all without subscribers.
 */
#include "tween/core/ticker.hpp"

namespace Tweening::Core {

void Ticker::OnTick() {
  if (Tick.empty()) return;
  Tick.Invoke(Ticks());
}

}  // namespace Tweening::Core
