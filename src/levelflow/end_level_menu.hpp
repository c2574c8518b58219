#pragma once
// A marker the end panel of some levels carries: the celebration it was
// made with and the level's name, kept for the level data. It does nothing
// of its own; the end of the level (EndLevelTriggerController) drives the
// panel.

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class GameObject;
}

class EndLevelMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> AnimationPrefab;
  std::string levelName;
};
