/*
 * Owns the SDL window and draws the game into it, and keeps a second, offscreen renderer for
 * screenshots. Each renderer has its own painter. Open makes the window side, while the offscreen
 * side waits for the first screenshot. At the end of a frame a requested screenshot is drawn
 * first, then the window if there is one; both count as drawn frames. Close takes both sides down
 * and may be called repeatedly.
 */
#include "engine/render/display.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.hpp"
#include "engine/render/frame_painter.hpp"
#include "engine/render/image.hpp"

namespace engine::render {
namespace {

// Level cameras zoom in on the characters; pictures are rasterised with
// this much to spare so that they stay sharp when they do.
constexpr float kZoomHeadroom = 1.5f;

void ScalePicturesFor(Vector2 output) { Image::SetVectorScale(Letterbox::Fit(DesignSize(), output).scale * kZoomHeadroom); }

}  // namespace

// Defined here, not in the header, because unique_ptr needs the full FramePainter type, which the
// header only declares.
Display::Display() = default;

Display::~Display() { Close(); }

Display& Display::Get() { return Runtime::Instance().GetSystem<Display>(); }

bool Display::Open(const DisplayOptions& options) {
  // Besides the old window, this frees the offscreen surface, which was made at the old options'
  // size and would otherwise be reused.
  Close();
  options_ = options;
  options_.width = std::max(options_.width, 1);
  options_.height = std::max(options_.height, 1);
  // Vector pictures are rasterised for the size the design frame is drawn at.
  ScalePicturesFor(OutputSize());
  if (options_.headless) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::Error("Cannot open a window: {}", SDL_GetError());
    options_.headless = true;
    return false;
  }
  videoStarted_ = true;
  // SDL reads this hint when a texture is created, so it must be set before the painter makes any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | (options_.resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (window_) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    // Falls back to software drawing when no accelerated renderer can be had; this one is made
    // without vsync.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!window_ || !renderer_) {
    // Logged before Close, whose SDL calls could replace the error text.
    log::Error("Cannot open a window: {}", SDL_GetError());
    Close();
    options_ = options;
    options_.headless = true;
    return false;
  }
  painter_ = std::make_unique<FramePainter>(renderer_);
  // Repeated now that the renderer can report its true size: on a HiDPI screen a 1280 x 720 window
  // may have 2560 x 1440 pixels.
  ScalePicturesFor(OutputSize());
  return true;
}

void Display::Close() {
  painter_.reset();  // textures before their renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  ReleaseOffscreen();
  // SDL counts starts of a subsystem, so it is quit only if Open started it.
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

Vector2 Display::OutputSize() const {
  if (renderer_) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0)
      return {static_cast<float>(w), static_cast<float>(h)};
  }
  return {static_cast<float>(options_.width), static_cast<float>(options_.height)};
}

Letterbox Display::letterbox() const {
  Vector2 out = OutputSize();
  if (window_) {
    // The renderer may have more pixels than the window has points (HiDPI).
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Window points win over pixels here because WindowToScreen is given window coordinates.
    // Headless, the options' size stands.
    if (ww > 0 && wh > 0) out = {static_cast<float>(ww), static_cast<float>(wh)};
  }
  return Letterbox::Fit(screenSize(), out);
}

Vector2 Display::WindowToScreen(Vector2 window) const { return letterbox().ToFrame(window, screenSize().y); }

void Display::RequestScreenshot(std::filesystem::path path) { pendingShot_ = std::move(path); }

bool Display::EnsureOffscreen() {
  if (offscreenRenderer_) return true;
  offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_RGBA32);
  // Skipped when the surface failed, so the one check below covers both failures. Cleaning up
  // there lets a later screenshot try again.
  if (offscreen_) offscreenRenderer_ = SDL_CreateSoftwareRenderer(offscreen_);
  if (!offscreenRenderer_) {
    log::Error("Cannot draw offscreen: {}", SDL_GetError());
    ReleaseOffscreen();
    return false;
  }
  offscreenPainter_ = std::make_unique<FramePainter>(offscreenRenderer_);
  return true;
}

void Display::ReleaseOffscreen() {
  offscreenPainter_.reset();
  // The renderer draws into the surface, so it goes first.
  if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
  offscreenRenderer_ = nullptr;
  if (offscreen_) SDL_FreeSurface(offscreen_);
  offscreen_ = nullptr;
}

bool Display::SaveScreenshot(const std::filesystem::path& path) {
  bool ok = false;
  if (EnsureOffscreen()) {
    offscreenPainter_->Paint({static_cast<float>(options_.width), static_cast<float>(options_.height)});
    // Flushes the queued drawing into the surface, which must be complete before the PNG is
    // written from it.
    SDL_RenderPresent(offscreenRenderer_);
    ++framesDrawn_;
    ok = IMG_SavePNG(offscreen_, path.string().c_str()) == 0;
    if (ok) log::Info("Screenshot written: {}", path.string());
    else log::Error("Cannot write the screenshot {}: {}", path.string(), IMG_GetError());
  }
  // Raised on failure too, with `ok` false, so a listener waiting for the shot is not left
  // hanging.
  ScreenshotWritten.Invoke(path, ok);
  return ok;
}

std::size_t Display::picturesHeld() const {
  return (painter_ ? painter_->picturesHeld() : 0) + (offscreenPainter_ ? offscreenPainter_->picturesHeld() : 0);
}

void Display::OnSceneUnloading(Scene&) {
  if (painter_) painter_->ReleaseUnusedPictures();
  if (offscreenPainter_) offscreenPainter_->ReleaseUnusedPictures();
}

void Display::EndFrame() {
  if (!pendingShot_.empty()) {
    // The request is taken out and cleared before saving, so that a new one made by a
    // ScreenshotWritten listener is kept for the next frame instead of being wiped.
    std::filesystem::path shot = std::move(pendingShot_);
    pendingShot_.clear();
    SaveScreenshot(shot);
  }
  if (renderer_ && painter_) {
    painter_->Paint(OutputSize());
    SDL_RenderPresent(renderer_);
    ++framesDrawn_;
  }
}

}  // namespace engine::render
