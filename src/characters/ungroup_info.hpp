#pragma once
// One member of a grouped form, as level data gives it: who, where it
// stands relative to the group's anchor (or, for a climb, the climber's
// offset), and which way it faces relative to the group.

#include "engine/core/math.hpp"
#include "game/model/weights.hpp"

struct UngroupInfo {
  enum class Dir : int { Same = 1, Opposite = -1 };

  Assets::Scripts::Model::Weights Weight = Assets::Scripts::Model::Weights::Tuxa;
  engine::Vector3 Offset{};
  Dir Direction = Dir::Same;
};
