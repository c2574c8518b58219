/*
 * Packs each kind of wait into an Awaiter, which moves it into the routine's promise on
 * suspension; no clock is read and no predicate called here.
 */
#include "engine/core/routine.hpp"

namespace engine {

routine_detail::Awaiter WaitFrames(std::int64_t frames) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Frames;
  w.frames = frames;
  return {std::move(w)};
}

routine_detail::Awaiter WaitSeconds(double seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::ScaledSeconds;
  // Only the length is recorded; the wake time, until, stays 0 here.
  w.seconds = seconds;
  return {std::move(w)};
}

routine_detail::Awaiter WaitRealSeconds(double seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::RealSeconds;
  w.seconds = seconds;
  return {std::move(w)};
}

routine_detail::Awaiter WaitUntil(std::function<bool()> predicate) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Until;
  w.predicate = std::move(predicate);
  return {std::move(w)};
}

routine_detail::Awaiter WaitWhile(std::function<bool()> predicate) {
  return WaitUntil([p = std::move(predicate)] { return !p(); });
}

}  // namespace engine
