#pragma once
// How a HUD part takes a press from the input controller: the press that
// began on it goes down, drags and comes up here, even when the pointer
// leaves the part on the way. Positions and deltas are screen pixels (y
// up, z 0).

#include "engine/core/math.hpp"

namespace Assets::Scripts::Core {

class IInputHandler {
 public:
  virtual ~IInputHandler() = default;

  // The press began on this part, at `position`.
  virtual void HandleMouseDown(engine::Vector3 position) = 0;
  // The press moved by `delta` since the previous frame (only once it has
  // become a drag).
  virtual void HandleMouseDrag(engine::Vector3 delta) = 0;
  // The press ended; `position` is where the pointer was last seen.
  virtual void HandleMouseUp(engine::Vector3 position) = 0;
};

}  // namespace Assets::Scripts::Core
