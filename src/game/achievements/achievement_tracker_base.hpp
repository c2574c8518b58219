#pragma once
// A scene behaviour that reports one achievement (its id set in the level
// data) when something on its own object happens.

#include <string>

#include "engine/core/behaviour.hpp"

namespace Assets::Scripts::Achievements {

class AchievementTrackerBase : public engine::Behaviour {
 public:
  std::string AchievementID;

 protected:
  // One report through the achievement service.
  void Report() const;
};

}  // namespace Assets::Scripts::Achievements
