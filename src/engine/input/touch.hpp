#pragma once
// One finger on the screen, as the game reads it each frame.

#include "engine/core/math.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* ToString(TouchPhase phase);

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, y up (0 at the bottom)
  Vector2 deltaPosition;  // movement since the previous frame
  double deltaTime = 0;   // real time since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
