#pragma once
// DrawColliders: a level-editing aid. In an editor view it outlines, in
// cyan, the box colliders of its object and of everything below it; the
// running game draws nothing for it. WireBoxes gives what the outline
// shows, for a debug view that wants it: each box at its object's world
// position plus the box's centre, with the box's size (neither turned nor
// scaled), 10 units towards the viewer.

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

class DrawColliders : public engine::Behaviour {
 public:
  struct WireBox {
    engine::Vector3 center;
    engine::Vector3 size;
  };
  static constexpr engine::Color kColor{0, 1, 1, 1};

  std::vector<WireBox> WireBoxes() const;
};
