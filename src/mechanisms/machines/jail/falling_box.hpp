#pragma once
// A physics body that removes itself once it has fallen below the kill
// height, and otherwise keeps its body awake. It looks twice a second of
// game time, the first time half a second after it comes into play (and
// again each time its object is switched back on). A crate removed this way
// first lets its candy and its riders out.

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"

class FallingBox : public engine::Behaviour {
 public:
  static constexpr double kCheckSeconds = 0.5;

  // The world y below which the box removes itself.
  float kiilHeight = -1000;

  void OnEnabled() override;

 private:
  engine::Routine Watch();
  engine::RoutineId watch_{};
};
