/*
 * Start sorts a script's events into two queues, one keyed by frame number and one by time, and
 * Frame then plays them. A call to Frame first advances the gestures in active_, then takes the
 * newly due events off both queues and runs their first step. Step turns an event and its age in
 * frames into calls on the sink or the quit handler, and its result decides whether the gesture
 * stays in active_ for the next call.
 */
#include "engine/input/input_script_player.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"

namespace engine {

void InputScriptPlayer::Start(InputScript script) {
  Stop();
  for (const ScriptEvent& e : script.events()) (e.frame ? byFrame_ : byTime_).push_back(e);
  // Stable, so that events with the same frame number keep their order from the script.
  std::stable_sort(byFrame_.begin(), byFrame_.end(), [](const auto& a, const auto& b) { return *a.frame < *b.frame; });
  std::stable_sort(byTime_.begin(), byTime_.end(), [](const auto& a, const auto& b) { return *a.time < *b.time; });
  running_ = true;
}

void InputScriptPlayer::Stop() {
  byFrame_.clear();
  byTime_.clear();
  nextByFrame_ = nextByTime_ = 0;
  active_.clear();
  running_ = false;
}

bool InputScriptPlayer::Due(const ScriptEvent& e, std::int64_t frameCount, double unscaledTime) const {
  // At or past, not equal: if the count jumps from 10 to 13, events for 11 and 12 both start at
  // 13.
  if (e.frame) return frameCount >= *e.frame;
  // A small tolerance so that "time": 0.5 falls on frame 30 at 60 frames a
  // second, whatever the rounding of the summed deltas.
  return unscaledTime + 1e-6 >= *e.time;
}

void InputScriptPlayer::Frame(std::int64_t frameCount, double unscaledTime, const WorldToScreen& toScreen,
                              const Sink& sink, const QuitHandler& quit) {
  if (!running_) return;
  // Gestures already under way go first: a release planned for this frame
  // comes before a new press planned for it.
  std::vector<Active> still;
  for (auto& a : active_) {
    // A gesture ran its frame 0 in the call that started it, so its age goes up before this step.
    ++a.frame;
    if (Step(a, sink, quit)) still.push_back(a);
  }
  active_.swap(still);

  // This frame's events of both kinds, started in file order.
  std::vector<const ScriptEvent*> due;
  while (nextByFrame_ < byFrame_.size() && Due(byFrame_[nextByFrame_], frameCount, unscaledTime))
    due.push_back(&byFrame_[nextByFrame_++]);
  while (nextByTime_ < byTime_.size() && Due(byTime_[nextByTime_], frameCount, unscaledTime))
    due.push_back(&byTime_[nextByTime_++]);
  std::sort(due.begin(), due.end(), [](const ScriptEvent* a, const ScriptEvent* b) { return a->line < b->line; });
  for (const ScriptEvent* event : due) {
    const ScriptEvent& e = *event;
    Active a;
    a.event = e;
    if (e.world) {
      if (!toScreen) {
        if (!warnedNoConverter_) log::Error("input script: event {} uses world coordinates but no camera converts them", e.line);
        warnedNoConverter_ = true;
        // The queue position has already moved past this event, so it is dropped, not retried once
        // a converter exists.
        continue;
      }
      a.from = toScreen(e.position);
      a.to = toScreen(e.to);
    } else {
      a.from = e.position.xy();
      a.to = e.to.xy();
    }
    // Quit, Press, Move and Release end in their first step and never enter active_.
    if (Step(a, sink, quit)) active_.push_back(a);
  }
  // Started events are never looked at again; a long script's memory goes
  // as it is played.
  if (nextByFrame_ == byFrame_.size() && !byFrame_.empty()) {
    // This has to follow the loop above, because due points into these vectors. Gestures in
    // active_ hold their own copy of the event, and finished() still holds with 0 == 0.
    byFrame_.clear();
    nextByFrame_ = 0;
  }
  if (nextByTime_ == byTime_.size() && !byTime_.empty()) {
    byTime_.clear();
    nextByTime_ = 0;
  }
}

bool InputScriptPlayer::Step(Active& a, const Sink& sink, const QuitHandler& quit) {
  using K = ScriptEvent::Kind;
  using T = InputEvent::Type;
  const ScriptEvent& e = a.event;
  bool touch = e.device == ScriptEvent::Device::Touch;
  auto down = [&](Vector2 p) {
    sink(touch ? InputEvent::Finger(T::TouchDown, e.finger, p) : InputEvent::Mouse(T::MouseDown, p));
  };
  auto move = [&](Vector2 p) {
    sink(touch ? InputEvent::Finger(T::TouchMove, e.finger, p) : InputEvent::Mouse(T::MouseMove, p));
  };
  auto up = [&](Vector2 p) {
    sink(touch ? InputEvent::Finger(T::TouchUp, e.finger, p) : InputEvent::Mouse(T::MouseUp, p));
  };

  switch (e.kind) {
    case K::Press: down(a.from); return false;
    case K::Move: move(a.from); return false;
    case K::Release: up(a.from); return false;
    case K::Quit: quit(); return false;
    case K::Back:
    case K::Key: {
      int key = e.kind == K::Back ? SDLK_ESCAPE : e.key;
      sink(InputEvent::Key(a.frame == 0 ? T::KeyDown : T::KeyUp, key));
      return a.frame == 0;  // down now, up the next frame
    }
    case K::Tap:
      if (a.frame == 0) down(a.from);
      // With hold 0 the press and release go out in the same frame; with hold 2 the release comes
      // two frames after the press.
      if (a.frame == e.hold) {
        up(a.from);
        return false;
      }
      return true;
    case K::Drag: {
      if (a.frame == 0) down(a.from);
      // With hold 2 and steps 4, the press is at frame 0, the moves at frames 3 to 6 reach 0.25,
      // 0.5, 0.75 and 1 of the way, and the release is at frame 7.
      int moving = a.frame - e.hold;  // 1..steps move, steps + 1 releases
      if (moving >= 1 && moving <= e.steps) {
        float t = static_cast<float>(moving) / static_cast<float>(e.steps);
        move(a.from + (a.to - a.from) * t);
      }
      if (moving > e.steps) {
        // Without release the drag ends with the finger or button still down, so a later event can
        // carry on from there.
        if (e.release) up(a.to);
        return false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace engine
