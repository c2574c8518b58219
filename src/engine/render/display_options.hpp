#pragma once
// How the display opens: a resizable window on the desktop, or headless
// (nothing drawn except the frames a screenshot is asked for, which are
// drawn offscreen in software at this size).

#include <string>

namespace engine::render {

struct DisplayOptions {
  bool headless = true;
  int width = 1920;   // window size, and the size of screenshots
  int height = 1080;
  std::string title = "Tuxa, Druv & Qub";
  bool resizable = true;
  bool vsync = true;
};

}  // namespace engine::render
