/*
 * Subtracts the reading stored by Setup from the engine's time, so calling Setup again restarts
 * the clock at zero.
 */
#include "tween/core/game_time_ticker.hpp"

#include "engine/core/time.hpp"

namespace Tweening::Core {

GameTimeTicker::GameTimeTicker() { GameTimeTicker::Setup(); }

double GameTimeTicker::Ticks() const { return engine::Time::time() - initialTicks_; }

void GameTimeTicker::Setup() { initialTicks_ = engine::Time::time(); }

void GameTimeTicker::Update() { OnTick(); }

}  // namespace Tweening::Core
