/*
 * Flips the window object's active state and runs the callback of the new state, at most once per
 * frame.
 */
#include "menus/pop_up_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

void PopUpController::OnCreated() {
  // Emptied first so that running this again does not double the bindings.
  clicks_.Clear();
  clicks_.Bind(closeButton.get(), [self = engine::RefTo(*this)] {
    if (PopUpController* me = self.get(); me && me->IsShown()) me->ToggleWindow();
  });
}

void PopUpController::OnDestroyed() {
  TuxaDruvQubBehaviour::OnDestroyed();
  clicks_.Clear();
}

bool PopUpController::IsShown() const { return gameObject().activeSelf(); }

void PopUpController::ToggleWindow() {
  const std::int64_t frame = engine::Time::frameCount();
  // A toggle in frame 120 stores 120, so another in frame 120 returns before any callback, while
  // one in frame 121 flips the window back.
  if (lastToggle == frame) return;
  const bool show = !gameObject().activeSelf();
  gameObject().SetActive(show);
  // Stored before the callbacks run, so a callback that toggles this same window is ignored.
  lastToggle = frame;
  // Copied: a callback may set the callbacks again.
  if (!show) {
    if (Action close = closeCallback) close();
  } else {
    if (Action open = openCallback) open();
  }
}

void PopUpController::ToggleWindow(Action close) {
  closeCallback = std::move(close);
  ToggleWindow();
}
