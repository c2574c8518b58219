/*
 * Runs posted jobs on one thread from a queue guarded by a mutex. Post wakes the loop, the loop
 * signals idle_ once the queue is empty, and the destructor asks it to stop.
 */
#include "platform/worker_thread.hpp"

#include <exception>

#include "engine/core/log.hpp"

namespace platform {

WorkerThread::WorkerThread() : thread_([this] { Run(); }) {}

WorkerThread::~WorkerThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void WorkerThread::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerThread::WaitIdle() {
  std::unique_lock lock(mutex_);
  // busy_ covers the job already taken off the queue, which an empty queue alone would miss.
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void WorkerThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, nothing left
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Unlocked during the job, so that the job itself can call Post without deadlock.
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      engine::log::Error("A service callback failed: {}", e.what());
    } catch (...) {
      engine::log::Error("A service callback failed");
    }
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace platform
