#pragma once
// Routines: C++20 coroutines owned by a behaviour, resumed by the frame loop
// after every behaviour's OnFrame. They end with their owner (destroyed, or
// its object deactivated) or when stopped.
//
//   engine::Routine Blink() {
//     co_await engine::WaitSeconds(0.5f);
//     ...
//   }
//   StartRoutine(Blink());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// What a suspended routine waits for; checked once per frame.
struct RoutineWait {
  enum class Kind { Frames, ScaledSeconds, RealSeconds, Until } kind = Kind::Frames;
  std::int64_t frames = 1;
  double until = 0;  // the clock value at which it wakes
  double seconds = 0;
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    bool started = false;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle handle() const { return h_; }
  Handle release() { return std::exchange(h_, {}); }
  bool done() const { return !h_ || h_.done(); }

 private:
  Handle h_;
};

namespace routine_detail {
struct Awaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) noexcept {
    h.promise().wait = std::move(wait);
  }
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

// One frame (resumes in the next frame's routine pass).
routine_detail::Awaiter WaitFrames(std::int64_t frames = 1);
// Seconds of scaled game time (stands still at time scale 0).
routine_detail::Awaiter WaitSeconds(double seconds);
// Seconds of real time.
routine_detail::Awaiter WaitRealSeconds(double seconds);
routine_detail::Awaiter WaitUntil(std::function<bool()> predicate);
routine_detail::Awaiter WaitWhile(std::function<bool()> predicate);

// A handle to a running routine, to stop it. Stale handles are harmless.
struct RoutineId {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
