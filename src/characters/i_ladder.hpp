#pragma once
// A ladder as Tuxa climbs it: its two ends, with her feet anchor on them.
// The ladder lives in the mechanisms library, above this one; it
// implements this (besides IInteract, whose Interact tells whether it can
// be climbed at all) so that Tuxa can build her climb without a link back.

#include "engine/core/math.hpp"

class ILadder {
 public:
  virtual ~ILadder() = default;

  // The world point her feet reach at the top end.
  virtual engine::Vector3 Top() const = 0;
  // The world point her feet stand on at the bottom end.
  virtual engine::Vector3 Bot() const = 0;
};
