#pragma once
// Reports its achievement at every jump of the Druv character on its own
// object.
//
// The character lives in a library built on this one, so the tracker reaches
// its jump event through a finder that the characters' type registration
// installs (SetJumpEventFinder); without one, or on an object without the
// character, the tracker reports nothing and says so.

#include <functional>

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "game/achievements/achievement_tracker_base.hpp"

namespace engine {
class GameObject;
class Component;
}  // namespace engine

namespace Assets::Scripts::Achievements {

class JumpAchievementTracker : public AchievementTrackerBase {
 public:
  // The component that jumps and its jump event, for an object; the
  // component is null when the object has none.
  struct JumpSource {
    engine::Component* owner = nullptr;
    engine::Event<>* jumped = nullptr;
  };
  using JumpEventFinder = std::function<JumpSource(engine::GameObject&)>;
  static void SetJumpEventFinder(JumpEventFinder finder);

  void OnStarted() override;
  void OnDestroyed() override;

 private:
  engine::Ref<engine::Component> source;
  engine::Event<>* jumped = nullptr;  // lives as long as `source`
  engine::EventToken token{};
};

}  // namespace Assets::Scripts::Achievements
