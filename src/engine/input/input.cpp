/*
 * Folds raw input events into one frame's mouse, touch, key and pointer state. BeginFrame first
 * has StartFrame drop finished touches, clear the down and up edges and replay deferred events;
 * injected, SDL and script events follow, in that order, and FinishFrame last derives the pointer
 * from the result. Apply holds the state rules: an edge is recorded just on a real change, and a
 * touch event that would hide a phase is put off to the next frame. The coordinate methods undo
 * the window's letterbox and flip y.
 */
#include "engine/input/input.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/sdl_event_source.hpp"

namespace engine {

namespace {
bool IsOver(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

// Defined here, with the destructor, because the unique_ptr needs the complete SdlEventSource,
// which the header just forward declares.
Input::Input() : sdl_(std::make_unique<SdlEventSource>()) {}
Input::~Input() = default;

Input& Input::Get() { return Runtime::Instance().GetSystem<Input>(); }

void Input::SetScreenSize(int width, int height) {
  // At least 1, since WindowToScreen divides by both sizes.
  screenW_ = std::max(1, width);
  screenH_ = std::max(1, height);
}

void Input::SetWindowSize(int width, int height) {
  // Zero or less is stored as 0, which windowSize reads as not set, using the screen's size for
  // that axis.
  windowW_ = std::max(0, width);
  windowH_ = std::max(0, height);
}

Vector2 Input::windowSize() const {
  return {static_cast<float>(windowW_ > 0 ? windowW_ : screenW_), static_cast<float>(windowH_ > 0 ? windowH_ : screenH_)};
}

Vector2 Input::WindowToScreen(float x, float y) const { return WindowToScreen(x, y, windowSize()); }

Vector2 Input::WindowToScreen(float x, float y, Vector2 window) const {
  // The screen is scaled uniformly to fit the window and centred (the
  // display letterboxes it); points on the bars fall outside the screen.
  float sw = static_cast<float>(screenW_), sh = static_cast<float>(screenH_);
  float ww = window.x > 0 ? window.x : sw, wh = window.y > 0 ? window.y : sh;
  // The smaller ratio fits both axes. A 1920 x 1080 screen in a 960 x 1080 window gives scale 0.5
  // and offsetY 270, so window point (0, 270) maps to (0, 1080), the top left corner, and (0, 0)
  // maps to y 1620, above the screen.
  float scale = std::min(ww / sw, wh / sh);
  float offsetX = (ww - sw * scale) / 2, offsetY = (wh - sh * scale) / 2;
  return {(x - offsetX) / scale, sh - (y - offsetY) / scale};
}

Vector2 Input::NormalizedToScreen(float x, float y) const { return NormalizedToScreen(x, y, windowSize()); }

Vector2 Input::NormalizedToScreen(float x, float y, Vector2 window) const {
  return WindowToScreen(x * window.x, y * window.y, window);
}

// An index outside 0 to 2 answers false; the range test must come before the array access.
bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && mouseDown_[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouseHeld_[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && mouseUp_[static_cast<std::size_t>(button)];
}

bool Input::pumpsSdlEvents() const {
  if (pumpMode_ >= 0) return pumpMode_ == 1;
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

void Input::Inject(const InputEvent& event) { injected_.push_back(event); }
void Input::InjectMouseDown(Vector2 p, int button) { Inject(InputEvent::Mouse(InputEvent::Type::MouseDown, p, button)); }
void Input::InjectMouseMove(Vector2 p) { Inject(InputEvent::Mouse(InputEvent::Type::MouseMove, p)); }
void Input::InjectMouseUp(Vector2 p, int button) { Inject(InputEvent::Mouse(InputEvent::Type::MouseUp, p, button)); }
void Input::InjectTouch(int finger, TouchPhase phase, Vector2 p) {
  using T = InputEvent::Type;
  switch (phase) {
    case TouchPhase::Began: Inject(InputEvent::Finger(T::TouchDown, finger, p)); break;
    case TouchPhase::Moved:
    // A stationary touch goes in as a move; with an unchanged position, Apply leaves its phase
    // alone.
    case TouchPhase::Stationary: Inject(InputEvent::Finger(T::TouchMove, finger, p)); break;
    case TouchPhase::Ended: Inject(InputEvent::Finger(T::TouchUp, finger, p)); break;
    case TouchPhase::Canceled: Inject(InputEvent::Finger(T::TouchCancel, finger, p)); break;
  }
}
void Input::InjectKey(int key, bool down) {
  Inject(InputEvent::Key(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, key));
}
void Input::InjectBackKey() {
  InjectKey(SDLK_ESCAPE, true);
  InjectKey(SDLK_ESCAPE, false);
}

bool Input::LoadScript(const std::filesystem::path& path) {
  std::string error;
  auto script = InputScript::LoadFile(path, error);
  // On failure a script that is already playing is left as it was.
  if (!script) {
    log::Error("{}", error);
    return false;
  }
  PlayScript(std::move(*script));
  return true;
}

void Input::PlayScript(InputScript script) { script_.Start(std::move(script)); }

Touch* Input::FindTouch(int finger) {
  for (auto& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

void Input::BeginFrame() {
  StartFrame();
  std::vector<InputEvent> queued;
  // Swapped out first so that an Inject call made while these are applied lands in the next
  // frame's queue instead of growing the vector being looped over.
  queued.swap(injected_);
  for (const auto& e : queued) Apply(e);
  if (pumpsSdlEvents()) sdl_->Pump(*this);
  if (script_.running())
    script_.Frame(Time::frameCount(), Time::unscaledTime(), worldToScreen_, [this](const InputEvent& e) { Apply(e); },
                  [] { Runtime::Instance().Quit(); });
  FinishFrame();
}

void Input::StartFrame() {
  // A finished touch has been visible for its last frame. Removing it now also frees its finger
  // number for a deferred TouchDown below.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), IsOver), touches_.end());
  double dt = Time::unscaledDeltaTime();
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    t.deltaTime = dt;
  }
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  keysDown_.clear();
  keysUp_.clear();
  deferred_.swap(nextDeferred_);
  nextDeferred_.clear();
  std::vector<InputEvent> late;
  // Apply may push to nextDeferred_, so the loop runs over a separate list. Phases are already
  // Stationary here, so a TouchUp held back from the frame of its Began now ends the touch.
  late.swap(deferred_);
  for (const auto& e : late) Apply(e);
}

void Input::FinishFrame() {
  Pointer p;
  p.touchCount = touchCount();
  if (!touches_.empty()) {
    const Touch& t = touches_.front();
    p.isTouch = true;
    p.position = t.position;
    p.phase = t.phase;
    p.down = t.phase == TouchPhase::Began;
    p.held = t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary;
    p.up = IsOver(t);
  } else {
    p.position = mousePosition_;
    p.down = mouseDown_[0];
    // The press frame counts as down and not held, matching a touch in phase Began.
    p.held = mouseHeld_[0] && !mouseDown_[0];
    p.up = mouseUp_[0];
  }
  pointer_ = p;
}

void Input::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  auto button = static_cast<std::size_t>(e.button);
  bool validButton = e.button >= 0 && e.button < kMouseButtons;
  switch (e.type) {
    case T::MouseMove:
      mousePosition_ = e.position;
      break;
    case T::MouseDown:
      mousePosition_ = e.position;
      if (!validButton) break;
      if (!mouseHeld_[button]) mouseDown_[button] = true;
      mouseHeld_[button] = true;
      break;
    case T::MouseUp:
      mousePosition_ = e.position;
      if (!validButton || !mouseHeld_[button]) break;
      mouseUp_[button] = true;
      mouseHeld_[button] = false;
      break;
    case T::TouchDown: {
      if (e.finger < 0 || e.finger >= kMaxTouches) break;
      Touch* t = FindTouch(e.finger);
      if (t && IsOver(*t)) {
        nextDeferred_.push_back(e);  // the same finger again: a new touch next frame
      } else if (t) {
        Apply(InputEvent::Finger(T::TouchMove, e.finger, e.position));
      } else if (touchCount() < kMaxTouches) {
        Touch n;
        n.fingerId = e.finger;
        n.position = e.position;
        n.deltaTime = Time::unscaledDeltaTime();
        n.phase = TouchPhase::Began;
        touches_.push_back(n);
      }
      break;
    }
    case T::TouchMove: {
      Touch* t = FindTouch(e.finger);
      if (!t || IsOver(*t)) break;
      // Several moves in one frame add up: x going from 10 to 15 to 12 gives a delta of 5 - 3 = 2.
      t->deltaPosition += e.position - t->position;
      // Began must outlast moves in its own frame, or readers would miss the start of the touch.
      if (t->phase != TouchPhase::Began && !(e.position == t->position)) t->phase = TouchPhase::Moved;
      t->position = e.position;
      break;
    }
    case T::TouchUp:
    case T::TouchCancel: {
      Touch* t = FindTouch(e.finger);
      if (!t || IsOver(*t)) break;
      if (t->phase == TouchPhase::Began) {
        nextDeferred_.push_back(e);  // a touch shows as Began for one frame at least
        break;
      }
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      break;
    }
    case T::KeyDown:
      // A key already held, as with auto-repeat, gives no new down edge.
      if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
      keysHeld_.insert(e.key);
      break;
    case T::KeyUp:
      if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
      break;
    case T::FocusLost:
      if (!Runtime::Instance().paused()) {
        // Remembered so that FocusGained lifts just a pause made here; an application that was
        // already paused stays paused.
        pausedByFocus_ = true;
        Runtime::Instance().SetPaused(true);
      }
      break;
    case T::FocusGained:
      if (pausedByFocus_) {
        pausedByFocus_ = false;
        Runtime::Instance().SetPaused(false);
      }
      break;
    case T::Quit:
      Runtime::Instance().Quit();
      break;
  }
}

}  // namespace engine
