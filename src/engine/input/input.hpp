#pragma once
// engine::Input: the frame's pointer, touches and keys. It is the first
// system of every frame: in a window it drains the SDL event pump (mouse,
// fingers, keys; closing the window quits; minimising or losing focus
// pauses the application and coming back resumes it); headless it plays an
// input script. Tests inject events directly. Whatever arrives between two
// frames is seen by the behaviours of the next frame.
//
// Positions are game screen pixels with y up (0 at the bottom), the
// display's screen size set by SetScreenSize. The mouse and the touches are
// also given as one pointer stream (pointer()): the first touch when there
// is one, else the mouse's first button.

#include <SDL2/SDL_keycode.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_script_player.hpp"
#include "engine/input/touch.hpp"

namespace engine {

class SdlEventSource;

// The pointer of this frame, mouse and first touch as one.
struct Pointer {
  Vector2 position;   // screen pixels, y up
  bool down = false;  // went down this frame (touch: phase Began)
  bool held = false;  // is down and was already down (touch: Moved or Stationary)
  bool up = false;    // went up this frame (touch: Ended or Canceled)
  bool isTouch = false;
  TouchPhase phase = TouchPhase::Stationary;  // of the first touch, when isTouch
  int touchCount = 0;
};

class Input final : public System {
 public:
  static constexpr int kMaxTouches = 10;
  static constexpr int kMouseButtons = 3;

  Input();
  ~Input() override;
  // The runtime's instance (made on first use, freed by Runtime::Reset).
  static Input& Get();

  int Order() const override { return -1000; }
  void BeginFrame() override;

  // --- screen ---------------------------------------------------------------
  // The game screen in pixels: the display's design frame (1920 x 1080 by
  // default). SDL events come in window pixels (y down); the window shows
  // the screen scaled to fit and centred, so they are mapped back through
  // that letterbox. The window size is the screen size until set.
  void SetScreenSize(int width, int height);
  void SetWindowSize(int width, int height);
  Vector2 screenSize() const { return {static_cast<float>(screenW_), static_cast<float>(screenH_)}; }
  // SDL window pixel (y down) to game screen pixel (y up), for a window of
  // the set size or of the size given (SDL events carry their window, whose
  // size is read as each event comes, so a resized window needs no call).
  Vector2 WindowToScreen(float x, float y) const;
  Vector2 WindowToScreen(float x, float y, Vector2 window) const;
  // SDL normalised finger position (0..1, y down) to game screen pixel.
  Vector2 NormalizedToScreen(float x, float y) const;
  Vector2 NormalizedToScreen(float x, float y, Vector2 window) const;
  Vector2 windowSize() const;

  // --- mouse ----------------------------------------------------------------
  Vector2 mousePosition() const { return mousePosition_; }
  bool GetMouseButtonDown(int button = 0) const;
  bool GetMouseButton(int button = 0) const;
  bool GetMouseButtonUp(int button = 0) const;

  // --- touches --------------------------------------------------------------
  // In the order the fingers went down: GetTouch(0) is the first finger.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }

  // --- pointer --------------------------------------------------------------
  const Pointer& pointer() const { return pointer_; }

  // --- keys (SDL key codes) -------------------------------------------------
  bool GetKeyDown(int key) const { return keysDown_.count(key) > 0; }
  bool GetKey(int key) const { return keysHeld_.count(key) > 0; }
  bool GetKeyUp(int key) const { return keysUp_.count(key) > 0; }
  // The device's back key went down this frame: Escape, or the Android
  // back key.
  bool backKeyDown() const { return GetKeyDown(SDLK_ESCAPE) || GetKeyDown(SDLK_AC_BACK); }
  static bool IsBackKey(int key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

  // --- injection (tests, tools) -----------------------------------------------
  // Queued and applied, in order, at the start of the next frame.
  void Inject(const InputEvent& event);
  void InjectMouseDown(Vector2 screen, int button = 0);
  void InjectMouseMove(Vector2 screen);
  void InjectMouseUp(Vector2 screen, int button = 0);
  void InjectTouch(int finger, TouchPhase phase, Vector2 screen);
  void InjectKey(int key, bool down);
  void InjectBackKey();  // down now, up the frame after

  // --- scripts --------------------------------------------------------------
  // Loads and starts an input script; false, with the error logged, when
  // the file cannot be read or is malformed.
  bool LoadScript(const std::filesystem::path& path);
  void PlayScript(InputScript script);
  void StopScript() { script_.Stop(); }
  bool scriptRunning() const { return script_.running(); }
  bool scriptFinished() const { return script_.finished(); }
  // How world coordinates of a script become screen pixels (the main
  // camera's WorldToScreenPoint, installed by the executable or the UI
  // layer). Without one, world events are skipped with an error.
  using WorldToScreen = InputScriptPlayer::WorldToScreen;
  void SetWorldToScreen(WorldToScreen convert) { worldToScreen_ = std::move(convert); }
  const WorldToScreen& worldToScreen() const { return worldToScreen_; }

  // --- SDL ------------------------------------------------------------------
  // Whether BeginFrame drains SDL's event queue. By default it does
  // whenever SDL's video subsystem is up (a window exists).
  void SetPumpSdlEvents(bool pump) { pumpMode_ = pump ? 1 : 0; }
  bool pumpsSdlEvents() const;

  // Applies one event at once (the event sources use it).
  void Apply(const InputEvent& event);

 private:
  void StartFrame();
  void FinishFrame();
  Touch* FindTouch(int finger);

  int screenW_ = 1920, screenH_ = 1080;
  int windowW_ = 0, windowH_ = 0;  // 0: same as the screen

  Vector2 mousePosition_;
  std::array<bool, kMouseButtons> mouseDown_{}, mouseHeld_{}, mouseUp_{};
  std::vector<Touch> touches_;
  std::set<int> keysDown_, keysHeld_, keysUp_;
  Pointer pointer_;

  std::vector<InputEvent> injected_;
  // Events that must wait a frame: a finger that went up in the frame it
  // went down still shows one frame as Began.
  std::vector<InputEvent> deferred_;
  std::vector<InputEvent> nextDeferred_;

  InputScriptPlayer script_;
  WorldToScreen worldToScreen_;
  std::unique_ptr<SdlEventSource> sdl_;
  int pumpMode_ = -1;  // -1 automatic
  bool pausedByFocus_ = false;
};

}  // namespace engine
