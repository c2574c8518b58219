#pragma once
// One camera section of a level: a rectangle of the level that the camera
// may show once the section is unlocked. The rectangle, the lock and the id
// come from the level data; the sections controller opens sections as the
// puzzles are solved.

#include <cstdint>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

class Section : public engine::Behaviour {
 public:
  // --- scene data -------------------------------------------------------------
  // x min, y min, width, height in world units.
  engine::Rect boundaries;
  bool locked = true;
  std::int32_t id = 0;

  const engine::Rect& Boundaries() const { return boundaries; }
  bool Locked() const { return locked; }
  void SetLocked(bool value) { locked = value; }
};
