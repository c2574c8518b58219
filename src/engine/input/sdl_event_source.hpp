#pragma once
// Turns SDL's events into InputEvents: mouse buttons and motion (SDL's own
// mouse events made from touches are dropped, the fingers come as touches),
// fingers (SDL's 64-bit finger ids become small ids, the lowest free one
// first), keys (no auto-repeat), the window closing, minimising, focus and
// the mobile background and foreground notices.

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "engine/input/input_event.hpp"

namespace engine {

class Input;

class SdlEventSource {
 public:
  // Drains SDL's queue into `input`.
  void Pump(Input& input);
  // One SDL event in the game's terms (none for events the game ignores).
  std::optional<InputEvent> Translate(const SDL_Event& event, const Input& input);

 private:
  std::optional<int> FingerFor(SDL_FingerID id, bool allocate);

  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
