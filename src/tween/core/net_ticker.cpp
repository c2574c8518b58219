#include "tween/core/net_ticker.hpp"

#include <atomic>
#include <chrono>

#include "engine/core/main_thread_dispatcher.hpp"
#include "tween/core/time.hpp"

namespace Tweening::Core {

// Shared by the ticker and the work it posts. `owner` is only read and
// cleared on the main thread; the timer thread touches `pending` alone.
struct NetTicker::Link {
  NetTicker* owner = nullptr;
  std::atomic<bool> pending{false};
};

NetTicker::NetTicker() { NetTicker::Setup(); }

NetTicker::~NetTicker() {
  StopTimer();
  if (link_) link_->owner = nullptr;  // a Tick still queued finds no ticker
}

double NetTicker::Ticks() const { return (Time::Ticks() - initialTicks_) * 0.0000001; }

void NetTicker::Setup() {
  StopTimer();
  if (link_) link_->owner = nullptr;
  initialTicks_ = Time::Ticks();
  link_ = std::make_shared<Link>();
  link_->owner = this;
  stop_ = false;
  timer_ = std::thread([this, link = link_] {
    auto post = [&link] {
      if (link->pending.exchange(true)) return;
      engine::MainThreadDispatcher::Instance().Enqueue([link] {
        link->pending = false;
        if (link->owner) link->owner->OnTick();
      });
    };
    std::unique_lock lock(mutex_);
    while (!stop_) {
      post();
      wake_.wait_for(lock, std::chrono::milliseconds(1000), [this] { return stop_; });
    }
  });
}

void NetTicker::StopTimer() {
  if (!timer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  timer_.join();
}

}  // namespace Tweening::Core
