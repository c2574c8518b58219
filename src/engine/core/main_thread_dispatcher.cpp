#include "engine/core/main_thread_dispatcher.hpp"

#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/no_destructor.hpp"

namespace engine {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
  // Never destroyed: service threads may still hand in work while the
  // process exits, after function-local statics have been torn down.
  static NoDestructor<MainThreadDispatcher> instance;
  return *instance;
}

void MainThreadDispatcher::Enqueue(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

void MainThreadDispatcher::Drain() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(mutex_);
    work.swap(queue_);
  }
  for (auto& w : work) {
    try {
      w();
    } catch (const std::exception& e) {
      log::Error("Main-thread work failed: {}", e.what());
    }
  }
}

std::size_t MainThreadDispatcher::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void MainThreadDispatcher::Clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

}  // namespace engine
