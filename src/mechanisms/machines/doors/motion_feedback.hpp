#pragma once
// The "@onComplete" of the command a mechanism is carrying out. A switch
// that waits for feedback stays locked until every receiver has answered,
// so each command is answered exactly once: when its motion completes,
// when a later command or a checkpoint restore cuts the motion short, or at
// once when the command moves nothing.

#include "engine/core/value.hpp"

class MotionFeedback {
 public:
  // Answers the command still waiting (its motion is being replaced), then
  // keeps `callback` (none is fine) for the motion that starts now.
  void Replace(engine::CallbackPtr callback);
  // Answers the waiting command, if any, with no argument.
  void Answer();
  bool IsWaiting() const { return pending_ != nullptr; }

  // Answers a command that is not kept (it moved nothing).
  static void AnswerNow(const engine::CallbackPtr& callback);

 private:
  engine::CallbackPtr pending_;
};
