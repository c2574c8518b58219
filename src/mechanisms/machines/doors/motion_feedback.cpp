#include "mechanisms/machines/doors/motion_feedback.hpp"

#include <utility>

void MotionFeedback::Replace(engine::CallbackPtr callback) {
  Answer();
  pending_ = std::move(callback);
}

void MotionFeedback::Answer() {
  // Taken out first: the answer may send a new command to this mechanism.
  engine::CallbackPtr callback = std::move(pending_);
  pending_.reset();
  AnswerNow(callback);
}

void MotionFeedback::AnswerNow(const engine::CallbackPtr& callback) {
  if (callback) (*callback)(engine::Value());
}
