/*
 * Pump takes events off SDL's queue and passes what Translate makes of them to Input, in queue
 * order. Translate maps positions to the game's screen through Input, using the size of the window
 * the event came from. It keeps state for fingers alone: fingers_ ties an SDL finger id to a small
 * index from finger down to finger up, so a finger's events must be translated in the order they
 * arrive.
 */
#include "engine/input/sdl_event_source.hpp"

#include <SDL2/SDL.h>

#include "engine/input/input.hpp"

namespace engine {

void SdlEventSource::Pump(Input& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (auto e = Translate(event, input)) input.Apply(*e);
  }
}

// Looks up the index of a finger, and takes a free one when allocate is set. Translate sets it for
// finger down alone, so motion or release of a finger that got no index is dropped.
std::optional<int> SdlEventSource::FingerFor(SDL_FingerID id, bool allocate) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  if (!allocate) return std::nullopt;
  for (int candidate = 0; candidate < Input::kMaxTouches; ++candidate) {
    bool used = false;
    // Indices are reused: with fingers on 0 and 1, lifting the first frees 0, and the next finger
    // down gets 0 while the other keeps 1.
    for (const auto& [sdlId, ours] : fingers_) used = used || ours == candidate;
    if (!used) {
      fingers_[id] = candidate;
      return candidate;
    }
  }
  return std::nullopt;  // more fingers than the game reads
}

namespace {
// The size in points (the unit of mouse events) of the event's window; the
// input layer's own idea of it when SDL does not know the window.
Vector2 WindowSizeOf(Uint32 windowId, const Input& input) {
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    // A size of zero is no use for scaling a position, so it falls back like an unknown window.
    if (ww > 0 && wh > 0) return {static_cast<float>(ww), static_cast<float>(wh)};
  }
  return input.windowSize();
}

// The order differs from SDL's own, which numbers left, middle and right as 1, 2 and 3. Other
// buttons give none, and Translate drops their events.
std::optional<int> ButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
  }
}
}  // namespace

std::optional<InputEvent> SdlEventSource::Translate(const SDL_Event& event, const Input& input) {
  using T = InputEvent::Type;
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return InputEvent::Of(T::Quit);
    case SDL_APP_WILLENTERBACKGROUND:
      return InputEvent::Of(T::FocusLost);
    case SDL_APP_DIDENTERFOREGROUND:
      return InputEvent::Of(T::FocusGained);
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return InputEvent::Of(T::Quit);
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: return InputEvent::Of(T::FocusLost);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: return InputEvent::Of(T::FocusGained);
        default: return std::nullopt;
      }
    case SDL_MOUSEMOTION:
      // The same touch also arrives as finger events, so letting this through would report it
      // twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return InputEvent::Mouse(T::MouseMove,
                               input.WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                                                    WindowSizeOf(event.motion.windowID, input)));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      auto button = ButtonIndex(event.button.button);
      if (!button) return std::nullopt;
      return InputEvent::Mouse(event.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp,
                               input.WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                                                    WindowSizeOf(event.button.windowID, input)),
                               *button);
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto finger = FingerFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (!finger) return std::nullopt;
      // SDL gives finger positions as fractions of the window, unlike the mouse's points, hence
      // the different conversion.
      Vector2 p = input.NormalizedToScreen(event.tfinger.x, event.tfinger.y, WindowSizeOf(event.tfinger.windowID, input));
      if (event.type == SDL_FINGERUP) {
        // Frees the index for the next finger down. The release below still carries it, as finger
        // holds a copy.
        fingers_.erase(event.tfinger.fingerId);
        return InputEvent::Finger(T::TouchUp, *finger, p);
      }
      return InputEvent::Finger(event.type == SDL_FINGERDOWN ? T::TouchDown : T::TouchMove, *finger, p);
    }
    case SDL_KEYDOWN:
      // A held key repeats its down event; dropping the repeats leaves one KeyDown per press.
      if (event.key.repeat) return std::nullopt;
      return InputEvent::Key(T::KeyDown, event.key.keysym.sym);
    case SDL_KEYUP:
      return InputEvent::Key(T::KeyUp, event.key.keysym.sym);
    default:
      return std::nullopt;
  }
}

}  // namespace engine
