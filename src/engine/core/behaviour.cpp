/*
 * Runs a behaviour's coroutines and its delayed calls by name. StartRoutine and Invoke put entries
 * in two lists and report the behaviour to the runtime through NoteScheduled; ResumeRoutines and
 * RunDueCalls work through the lists and run what has come due. A timed wait becomes an absolute
 * deadline when the routine suspends. While a routine is running, resuming_ is set and stops only
 * mark entries; SweepRoutines later destroys the marked coroutines.
 */
#include "engine/core/behaviour.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/type_info.hpp"

namespace engine {
namespace {
std::uint64_t nextRoutineId = 1;

// Turns the relative wait a routine just suspended on into an absolute one.
void Arm(RoutineWait& w) {
  const TimeState& t = Runtime::Instance().time();
  switch (w.kind) {
    // Waits at least one frame: at frame 10, a wait of 0 or 1 gives 11, so the routine is not
    // ready again in the frame it suspended in.
    case RoutineWait::Kind::Frames: w.until = static_cast<double>(t.frameCount + std::max<std::int64_t>(w.frames, 1)); break;
    case RoutineWait::Kind::ScaledSeconds: w.until = t.time + w.seconds; break;
    case RoutineWait::Kind::RealSeconds: w.until = t.realtimeSinceStartup + w.seconds; break;
    case RoutineWait::Kind::Until: break;
  }
}

bool Ready(const RoutineWait& w) {
  const TimeState& t = Runtime::Instance().time();
  switch (w.kind) {
    case RoutineWait::Kind::Frames: return static_cast<double>(t.frameCount) >= w.until;
    case RoutineWait::Kind::ScaledSeconds: return t.time >= w.until;
    case RoutineWait::Kind::RealSeconds: return t.realtimeSinceStartup >= w.until;
    case RoutineWait::Kind::Until: return !w.predicate || w.predicate();
  }
  return true;
}
}  // namespace

Behaviour::~Behaviour() { DestroyRoutines(); }

// An override must not call this base version, as that would set the bit and mark the hook as
// empty.
void Behaviour::OnFrame() { lacksHooks_ |= kLacksFrame; }
void Behaviour::OnLateFrame() { lacksHooks_ |= kLacksLateFrame; }
void Behaviour::OnPhysicsStep() { lacksHooks_ |= kLacksPhysicsStep; }

void Behaviour::LogRoutineError(Routine::Handle h) {
  if (!h.promise().error) return;
  try {
    std::rethrow_exception(h.promise().error);
  } catch (const std::exception& e) {
    Runtime::LogHookError(*this, "routine", e.what());
  } catch (...) {
    Runtime::LogHookError(*this, "routine", "unknown exception");
  }
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Runtime& rt = Runtime::Instance();
  // Outside a live scene or under an inactive object, only the flag changes and no lifecycle call
  // is made here.
  if (!gameObject().scene().live() || !gameObject().activeInHierarchy()) return;
  if (enabled) {
    rt.CreateBehaviour(*this);
    rt.EnableBehaviour(*this);
  } else {
    rt.DisableBehaviour(*this);
  }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

RoutineId Behaviour::StartRoutine(Routine routine) {
  // The coroutine is owned here from now on, so each path below has to destroy it or list it.
  Routine::Handle h = routine.release();
  if (!h) return {};
  if (!gameObject().activeInHierarchy()) {
    log::Error("Coroutine couldn't be started because the game object '{}' is inactive!", gameObject().Path());
    h.destroy();
    return {};
  }
  std::uint64_t id = nextRoutineId++;
  routines_.push_back({id, h, false});
  Runtime::Instance().NoteScheduled(*this);
  // Runs at once up to its first wait.
  bool wasResuming = resuming_;
  // Holds back the sweep, because destroying a coroutine while it runs is undefined. The old value
  // is restored afterwards, since this start may come from inside another running routine.
  resuming_ = true;
  h.resume();
  resuming_ = wasResuming;
  // Looked up by id because the routine may have started others, and a grown vector invalidates
  // iterators.
  auto it = std::find_if(routines_.begin(), routines_.end(), [&](const auto& r) { return r.id == id; });
  if (it != routines_.end()) {
    if (h.done()) {
      LogRoutineError(h);
      it->stopped = true;
    } else {
      Arm(h.promise().wait);
    }
  }
  if (!resuming_) SweepRoutines();
  return RoutineId{id};
}

void Behaviour::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id.id) r.stopped = true;
  if (!resuming_) SweepRoutines();
}

void Behaviour::StopAllRoutines() {
  for (auto& r : routines_) r.stopped = true;
  if (!resuming_) SweepRoutines();
}

void Behaviour::SweepRoutines() {
  auto it = std::stable_partition(routines_.begin(), routines_.end(), [](const auto& r) { return !r.stopped; });
  // Taken out of the list before being destroyed, since destroying a coroutine runs the
  // destructors of its locals, which may reach this list.
  std::vector<RunningRoutine> dead(std::make_move_iterator(it), std::make_move_iterator(routines_.end()));
  routines_.erase(it, routines_.end());
  for (auto& r : dead)
    if (r.handle) r.handle.destroy();
}

void Behaviour::DestroyRoutines() {
  for (auto& r : routines_) r.stopped = true;
  if (!resuming_) SweepRoutines();
}

void Behaviour::ResumeRoutines() {
  if (routines_.empty()) return;
  resuming_ = true;
  std::vector<std::uint64_t> ids;
  // Works from a copy of the ids, so routines started during this pass wait for a later one.
  for (const auto& r : routines_) ids.push_back(r.id);
  for (std::uint64_t id : ids) {
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](const auto& r) { return r.id == id; });
    if (it == routines_.end() || it->stopped) continue;
    Routine::Handle h = it->handle;
    if (!Ready(h.promise().wait)) continue;
    h.resume();
    // The list may have grown while it ran.
    it = std::find_if(routines_.begin(), routines_.end(), [&](const auto& r) { return r.id == id; });
    if (h.done()) {
      LogRoutineError(h);
      it->stopped = true;
    } else if (!it->stopped) {
      Arm(h.promise().wait);
    }
  }
  resuming_ = false;
  SweepRoutines();
}

void Behaviour::Invoke(const std::string& operation, double delay, Value argument) {
  calls_.push_back({operation, Time::time() + delay, 0.0, std::move(argument)});
  Runtime::Instance().NoteScheduled(*this);
}

void Behaviour::InvokeRepeating(const std::string& operation, double delay, double rate) {
  // A rate of zero or less is stored as 0, which makes the call run once.
  calls_.push_back({operation, Time::time() + delay, rate > 0 ? rate : 0.0, Value()});
  Runtime::Instance().NoteScheduled(*this);
}

void Behaviour::CancelInvoke(const std::string& operation) {
  if (operation.empty()) {
    calls_.clear();
    return;
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [&](const auto& c) { return c.operation == operation; }),
               calls_.end());
}

bool Behaviour::IsInvoking(const std::string& operation) const {
  if (operation.empty()) return !calls_.empty();
  return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) { return c.operation == operation; });
}

bool Behaviour::CallOperation(const std::string& operation, const Value& argument) {
  const OperationInfo* op = Type().FindOperation(operation);
  if (!op) {
    log::Error("Trying to call '{}' on {} of '{}', which has no such operation", operation, TypeName(),
               gameObject().Path());
    return false;
  }
  Runtime::SafeCall(*this, operation.c_str(), [&] { op->invoke(*this, argument); });
  return true;
}

void Behaviour::RunDueCalls() {
  if (calls_.empty()) return;
  double now = Time::time();
  // Collect first: a call may add or cancel calls.
  std::vector<PendingCall> due;
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->due <= now) {
      due.push_back(*it);
      if (it->rate > 0) {
        // Steps from the due time, not from now, to keep the beat: due 1.0 with rate 0.5, run at
        // 1.2, is next due at 1.5. A late call runs once per pass until it catches up.
        it->due += it->rate;
        ++it;
      } else {
        it = calls_.erase(it);
      }
    } else {
      ++it;
    }
  }
  for (auto& c : due) CallOperation(c.operation, c.argument);
}

}  // namespace engine
