#pragma once
// engine::ui::UICamera: marks a camera through which the UI toolkit takes
// presses itself. While no camera of the live scenes carries one, every
// camera does (simple scenes need no marker); once one does, only the
// marked cameras do, so that a scene can leave the items of its world
// camera to its own code (the selector's menu camera tells a drag from a
// tap before it presses an item).

#include <cstdint>

#include "engine/core/behaviour.hpp"

namespace engine::ui {

class UICamera : public Behaviour {
 public:
  // The layers it takes presses on, within what the camera draws.
  std::int32_t raycastMask = -1;
};

}  // namespace engine::ui
