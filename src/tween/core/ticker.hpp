#pragma once
// The clock of a tween: it tells its current time (Ticks, in seconds) and
// raises Tick with that time when it is advanced. Concrete tickers read
// their starting point in Setup, which their constructor calls once.

#include <functional>

#include "engine/core/event.hpp"

namespace Tweening::Core {

using TickEventHandler = std::function<void(double)>;

class Ticker {
 public:
  virtual ~Ticker() = default;
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;

  // The current time of this clock, in seconds.
  virtual double Ticks() const = 0;
  // Takes the starting reading.
  virtual void Setup() = 0;

  // Raised with Ticks() each time the ticker is advanced.
  engine::Event<double> Tick;

  double initialTicks() const { return initialTicks_; }

 protected:
  Ticker() = default;
  // Raises Tick in subscription order; nothing happens without subscribers.
  void OnTick();

  double initialTicks_ = 0;
};

}  // namespace Tweening::Core
