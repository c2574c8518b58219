#pragma once
// Plays an InputScript into the input layer, one engine frame at a time.
// An event starts at the first frame that reaches its frame number or time;
// a tap or drag then runs over the frames that follow.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/input_script.hpp"

namespace engine {

class InputScriptPlayer {
 public:
  using WorldToScreen = std::function<Vector2(Vector3 world)>;
  using Sink = std::function<void(const InputEvent&)>;
  using QuitHandler = std::function<void()>;

  void Start(InputScript script);
  void Stop();
  // Emits this frame's events into `sink`. World positions go through
  // `toScreen` at the frame their event starts.
  void Frame(std::int64_t frameCount, double unscaledTime, const WorldToScreen& toScreen, const Sink& sink,
             const QuitHandler& quit);

  bool running() const { return running_; }
  // Every event has started and every tap and drag has ended.
  bool finished() const {
    return running_ && nextByFrame_ == byFrame_.size() && nextByTime_ == byTime_.size() && active_.empty();
  }

 private:
  struct Active {
    ScriptEvent event;
    Vector2 from, to;
    int frame = 0;  // frames since it started
  };
  bool Due(const ScriptEvent& e, std::int64_t frameCount, double unscaledTime) const;
  // Emits the event's part for its current frame; false once it is over.
  bool Step(Active& a, const Sink& sink, const QuitHandler& quit);

  // The events not started yet, each kind in the order it falls due (file
  // order among equals), and how far each has been started: a frame looks
  // only at the events due, never at the whole script.
  std::vector<ScriptEvent> byFrame_;
  std::vector<ScriptEvent> byTime_;
  std::size_t nextByFrame_ = 0;
  std::size_t nextByTime_ = 0;
  std::vector<Active> active_;
  bool running_ = false;
  bool warnedNoConverter_ = false;
};

}  // namespace engine
