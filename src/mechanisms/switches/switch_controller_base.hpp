#pragma once
// The two-state switch every lever, button, valve and tap is built on. A
// character operates it through Interact; the switch flips animationDelay
// seconds later (a delayed call owned by the switch, on the game-time
// ticker, so a pause holds it and killing the switch's tweens drops it),
// then animates, plays ActivateSound and hands ONE command package to the
// receiver of every target, in order. Until the flip has happened
// currentState and State still show the old state.
//
// Set-up and checkpoint restores apply a state at once, silently and
// without sending anything. An ExecuteOnce switch keeps flipping and
// sounding after its first commanded flip but sends nothing more, until a
// checkpoint taken before that flip is restored.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sound_handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "game/core/i_command.hpp"
#include "game/core/i_interact_dispatcher.hpp"
#include "game/core/trackable_behaviour.hpp"

namespace engine {
class Transform;
}

class SwitchControllerBase : public Assets::Scripts::Core::TrackableBehaviour,
                             public Assets::Scripts::Core::IInteractDispatcher {
 public:
  using ICommand = Assets::Scripts::Core::ICommand;
  using InteractionClasses = Assets::Scripts::Model::InteractionClasses;

  enum class SwitchStates : std::int32_t { Deactivated = 0, Activated = 1 };

  static constexpr float kDefaultAnimationDelay = 0.35f;
  // Floor buttons and pressure switches react faster.
  static constexpr float kStandOnAnimationDelay = 0.1f;

  // --- level data and tunables ----------------------------------------------------
  // Carried through checkpoints; nothing else depends on it.
  bool IsEnabled = true;
  bool ExecuteOnce = false;
  std::string ActivateSound = "Manivela";
  // Lets the valve and the tap shake while open (the flood clears it).
  bool Shake = true;
  engine::Ref<engine::Transform> Target;
  std::vector<engine::Ref<engine::Transform>> Targets;
  SwitchStates InitialState = SwitchStates::Deactivated;
  std::int32_t SwitchId = 0;

  // --- run time -------------------------------------------------------------------
  engine::SoundHandle activateAO;
  // The receivers found at set-up (weak: a mechanism destroyed since is
  // skipped).
  std::vector<engine::Ref<ICommand>> commands;
  SwitchStates currentState = SwitchStates::Deactivated;
  float animationDelay = kDefaultAnimationDelay;
  bool executed = false;
  bool cpIsEnabled = true;
  bool cpExecuted = false;
  SwitchStates cpCurrentState = SwitchStates::Deactivated;

  // --- IInteractDispatcher ---------------------------------------------------------
  InteractionSuccessHandler& InteractionSuccess() override { return interactionSuccess_; }
  // Cranked by Tuxa; switches that are stood on answer Switch.
  InteractionClasses Class() const override { return InteractionClasses::HandSwitch; }
  // NaN: no preferred facing.
  float GetInteractionDirection(engine::Vector3 characterPosition) override;
  engine::Ref<engine::Transform> GetInteractionTransform(engine::Vector3 characterPosition) override;
  // A boolean asks for that state (true: Activated); anything else asks
  // for the other state. Always accepted here: raises InteractionSuccess
  // and returns true, even when the switch already is in that state.
  bool Interact(const engine::Value& param) override;

  // --- engine calls -------------------------------------------------------------------
  // Variants look up their children first, then call this.
  void OnStarted() override;
  void OnFrame() override {}

  // --- the switch -------------------------------------------------------------------
  // Collects the receivers (Target, then Targets) and applies InitialState
  // silently.
  virtual void Setup();
  // executeCommand false: at once, silent, no command. true: the delayed,
  // sounding, commanding flip; nothing when `state` is already current.
  virtual void GoTo(SwitchStates state, bool executeCommand);
  // "id" = SwitchId, "state" = (state is Activated).
  virtual engine::ValueMapPtr CreateCommandPackage(SwitchStates state);
  // The variant's look; nothing here.
  virtual void Animate(SwitchStates /*state*/, bool /*instant*/) {}
  void GoToNext(bool executeCommand);

  void SaveState() override;
  // Stops the switch's sound, drops a flip still waiting for its delay and
  // shows the saved state at once, sending nothing.
  void LoadState() override;

  static bool IsOn(SwitchStates s) { return s == SwitchStates::Activated; }
  static SwitchStates Other(SwitchStates s) { return IsOn(s) ? SwitchStates::Deactivated : SwitchStates::Activated; }

 protected:
  // The commanded flip, once the delay has passed.
  void Flip(SwitchStates state);
  // Called at the very end of a commanded flip, once the new state is set.
  virtual void FlipDone(SwitchStates /*state*/) {}
  // True while a flip hands its package to the receivers: a receiver that
  // reports back at once does so before the flip has set its state.
  bool IsSending() const { return sending_; }
  // currentState and the trackable State (StateChanged when it differs).
  void ApplyState(SwitchStates state);
  // The same package object to every receiver still alive, in order.
  void SendToReceivers(const engine::ValueMapPtr& package);
  // Adds a key the package does not hold yet. A key already written (level
  // data repeating one the switch writes) is a data error: it is logged
  // and skipped, so the flip still sends what the switch itself wrote.
  void AddToPackage(const engine::ValueMapPtr& package, const std::string& key, engine::Value value);
  // The entry count of Targets (the feedback switches wait for that many
  // completions).
  std::int32_t TargetsCount() const { return static_cast<std::int32_t>(Targets.size()); }

 private:
  InteractionSuccessHandler interactionSuccess_;
  bool sending_ = false;
  // The state a commanded flip under way goes to (see Flip).
  std::optional<SwitchStates> flipping_;
};
