/*
 * Advances the UI time sum first and raises the tick second, so tick handlers read this frame's
 * time.
 */
#include "tween/core/ui_time_ticker.hpp"

#include "engine/core/time.hpp"

namespace Tweening::Core {

UiTimeTicker::UiTimeTicker() { UiTimeTicker::Setup(); }

void UiTimeTicker::Setup() { initialTicks_ = 0; }

void UiTimeTicker::Update() {
  _time += engine::Time::uiDeltaTime();
  OnTick();
}

}  // namespace Tweening::Core
