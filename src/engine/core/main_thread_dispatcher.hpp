#pragma once
// Work that arrives on another thread (a remote fetch, an advert callback)
// reaches game state only through this queue, which the frame loop drains
// once per frame on the main thread.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadDispatcher {
 public:
  static MainThreadDispatcher& Instance();

  // Safe from any thread.
  void Enqueue(std::function<void()> work);
  // Main thread only. Runs what was queued before the call; work queued while
  // draining waits for the next drain. Exceptions are logged and dropped.
  void Drain();
  std::size_t Pending() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
