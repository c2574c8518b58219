#pragma once
// The thread on which a stand-in answers, as the real service answers on a
// thread of its own. Jobs run one at a time in the order posted. Tests wait
// for the thread to be idle instead of sleeping.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class WorkerThread {
 public:
  WorkerThread();
  ~WorkerThread();  // runs what is queued, then joins
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  void Post(std::function<void()> job);
  // Blocks until every job posted so far has finished (jobs they post too).
  // Must not be called from the worker itself.
  void WaitIdle();
  bool IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }
  std::thread::id Id() const { return thread_.get_id(); }

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
