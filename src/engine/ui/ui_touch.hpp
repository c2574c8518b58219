#pragma once
// The touch record the UI toolkit hands a pressed item: what the finger (or
// the mouse, or code replaying a tap) is doing this frame.

#include "engine/core/math.hpp"
#include "engine/input/touch.hpp"

namespace engine::ui {

struct UITouch {
  TouchPhase phase = TouchPhase::Began;
  int fingerId = 0;       // the mouse is -1; code replaying a tap uses 9999
  Vector2 position;       // screen pixels, y up
  Vector2 deltaPosition;
  float deltaTime = 0;    // the UI clock's frame time
};

}  // namespace engine::ui
