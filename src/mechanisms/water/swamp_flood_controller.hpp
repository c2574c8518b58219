#pragma once
// A swamp: its water ("Agua") rises steadily, Speed units per second of
// game time, without limit, and stands still while the game is paused.
// The "TriggerActivator" under the water finds the flood-effect zones the
// surface reaches; each shows its effects at the water's height until the
// water has left it. The water's position is the checkpointed state (the
// trackable state itself stays 0). Commands are ignored.

#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"

namespace engine {
class Transform;
}

class FloodTriggerActivator;
class FloodTriggerController;

class SwampFloodController : public Assets::Scripts::Core::TrackableBehaviour,
                             public Assets::Scripts::Core::ICommand {
 public:
  float Speed = 2;
  engine::Ref<engine::Transform> water;
  engine::Ref<FloodTriggerActivator> triggerActivator;
  engine::Vector3 cpPosition;
  // Raised every frame with the water's world y while zones listen.
  engine::Event<float> SetTriggerHeight;

  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

  void AddTrigger(FloodTriggerController& zone);
  void RemoveTrigger(FloodTriggerController& zone);

  void Execute(const engine::ValueMapPtr& state) override;

  void SaveState() override;
  void LoadState() override;

 private:
  struct Listener {
    engine::Ref<FloodTriggerController> zone;
    engine::EventToken token;
  };

  std::vector<Listener> listeners_;
  engine::EventToken enterToken_;
  engine::EventToken exitToken_;
};
