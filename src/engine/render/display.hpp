#pragma once
// engine::render::Display: the drawing system. It draws the live scenes at
// the end of every frame (after everything else has run): in a window when
// one is open, or, headless, only the frames a screenshot is asked for,
// offscreen with SDL's software renderer (no video device needed).
//
//   auto& display = engine::render::Display::Get();
//   display.Open({.headless = false, .width = 1280, .height = 720});
//   display.RequestScreenshot("last.png");  // written at the end of this frame
//
// The game's screen is the 1920 x 1080 design frame (screen.hpp),
// letterboxed into the window; WindowToScreen maps SDL window coordinates
// onto it. SDL events belong to the input layer: the display never polls
// them.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/display_options.hpp"
#include "engine/render/screen.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine::render {

class FramePainter;

class Display final : public System {
 public:
  Display();
  ~Display() override;
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // The runtime's display (made on first use, freed by Runtime::Reset).
  static Display& Get();

  // Opens the window (or, headless, only takes the options). False, with
  // the error logged, when no window can be made; the display then stays
  // headless.
  bool Open(const DisplayOptions& options);
  void Close();
  bool windowed() const { return window_ != nullptr; }
  const DisplayOptions& options() const { return options_; }

  // For the input layer: the SDL window (null headless), the game's screen
  // size in screen pixels, and window coordinates (y down) to screen pixels
  // (y up).
  SDL_Window* window() const { return window_; }
  Vector2 screenSize() const { return DesignSize(); }
  Vector2 WindowToScreen(Vector2 window) const;
  // Where the design frame sits in the window's pixels (headless: in the
  // screenshot's).
  Letterbox letterbox() const;

  // The next drawn frame (this frame's, when asked before its end) is also
  // written to `path` as a PNG. A later request replaces an earlier one.
  void RequestScreenshot(std::filesystem::path path);
  bool screenshotPending() const { return !pendingShot_.empty(); }
  // Draws the current state offscreen now and writes it; false, with the
  // error logged, when the file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& path);
  // Raised after every screenshot with its path and whether it was written.
  Event<const std::filesystem::path&, bool> ScreenshotWritten;

  // Frames drawn so far (window frames and screenshots).
  int framesDrawn() const { return framesDrawn_; }
  // Picture textures held for the window and for screenshots.
  std::size_t picturesHeld() const;

  int Order() const override { return 1000; }
  void EndFrame() override;
  // Pictures the last frame did not show are let go with the scene.
  void OnSceneUnloading(Scene& scene) override;

 private:
  bool EnsureOffscreen();
  void ReleaseOffscreen();
  Vector2 OutputSize() const;

  DisplayOptions options_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FramePainter> painter_;
  SDL_Surface* offscreen_ = nullptr;
  SDL_Renderer* offscreenRenderer_ = nullptr;
  std::unique_ptr<FramePainter> offscreenPainter_;
  std::filesystem::path pendingShot_;
  int framesDrawn_ = 0;
};

}  // namespace engine::render
