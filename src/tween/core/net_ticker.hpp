#pragma once
// A ticker on the wall clock, advanced once a second by a timer. The timer
// runs on a worker thread, but the worker only counts time: each Tick is
// posted to engine::MainThreadDispatcher and raised on the main thread when
// the frame loop drains it, so the tween update pass (and anything else
// that subscribes) never touches game state off the main thread.
//
// Construct, read and destroy it on the main thread. Ticks are not queued
// up: while one posted Tick waits for the main thread, the timer posts no
// other.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "tween/core/ticker.hpp"

namespace Tweening::Core {

class NetTicker : public Ticker {
 public:
  NetTicker();
  ~NetTicker() override;

  // Seconds of wall-clock time since Setup.
  double Ticks() const override;
  // Takes the wall-clock reading and (re)starts the timer, whose first Tick
  // is posted at once, then one every second.
  void Setup() override;

 private:
  struct Link;
  void StopTimer();

  std::shared_ptr<Link> link_;
  std::thread timer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
};

}  // namespace Tweening::Core
