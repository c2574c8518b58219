#pragma once
// The game's screen. Everything the game calls a screen position is a pixel
// of the design frame, 1920 x 1080 with y up and (0, 0) at the lower left,
// whatever the size of the window or the screenshot: the frame is scaled
// to fit the output and letterboxed. So a drag of 100 screen pixels means
// the same on every device, and headless runs are reproducible.

#include "engine/core/math.hpp"

namespace engine::render {

inline constexpr int kDesignWidth = 1920;
inline constexpr int kDesignHeight = 1080;

inline constexpr Vector2 DesignSize() { return {static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)}; }

// Where a frame of `frame` pixels sits in an output of `output` pixels when
// scaled uniformly to fit and centred (the bars are left black). The result
// is in output pixels, y down, as SDL has them.
struct Letterbox {
  float scale = 1;
  float offsetX = 0, offsetY = 0;
  float width = 0, height = 0;  // of the scaled frame

  static Letterbox Fit(Vector2 frame, Vector2 output) {
    Letterbox l;
    if (frame.x <= 0 || frame.y <= 0 || output.x <= 0 || output.y <= 0) return l;
    l.scale = std::min(output.x / frame.x, output.y / frame.y);
    l.width = frame.x * l.scale;
    l.height = frame.y * l.scale;
    l.offsetX = (output.x - l.width) / 2;
    l.offsetY = (output.y - l.height) / 2;
    return l;
  }
  // Frame pixel (y up) to output pixel (y down).
  Vector2 ToOutput(Vector2 frame, float frameHeight) const {
    return {offsetX + frame.x * scale, offsetY + (frameHeight - frame.y) * scale};
  }
  // Output pixel (y down) to frame pixel (y up).
  Vector2 ToFrame(Vector2 output, float frameHeight) const {
    if (scale <= 0) return {};
    return {(output.x - offsetX) / scale, frameHeight - (output.y - offsetY) / scale};
  }
};

}  // namespace engine::render
