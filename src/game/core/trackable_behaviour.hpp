#pragma once
// The base of every stateful mechanism: an integer State that announces its
// changes, and a checkpoint slot. From its creation call to its destruction
// it is subscribed to the checkpoint service: CheckpointSet copies State
// into the slot (SaveState), CheckpointLoaded puts the slot back
// (LoadState) and raises StateLoaded, never StateChanged, so that a restore
// sends no commands and fires no trigger.
//
// Subclasses that keep more than the state override SaveState and
// LoadState and call the base first; a LoadState override then stops its
// sounds, kills its tweens and re-applies the saved pose at once.

#include <cstdint>

#include "engine/core/event.hpp"
#include "game/core/i_trackable.hpp"
#include "game/core/state_changed_handler.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"

namespace Assets::Scripts::Core {

class TrackableBehaviour : public TuxaDruvQubBehaviour, public ITrackable {
 public:
  TrackableBehaviour() = default;

  StateChangedHandler& StateChanged() override { return stateChanged_; }
  StateChangedHandler& StateLoaded() { return stateLoaded_; }

  std::int32_t State() const override { return _state; }
  // Stores a different value and raises StateChanged with it; the same
  // value changes nothing and raises nothing.
  void SetState(std::int32_t value);
  // The state saved at the last checkpoint (0 until one is saved).
  std::int32_t CheckpointState() const { return _cpState; }

  virtual void SaveState();
  virtual void LoadState();

  // Engine calls. Overrides call these first.
  void OnCreated() override;
  void OnDestroyed() override;

 protected:
  // Raise the event with the current state, without changing it.
  void OnStateChanged();
  void OnStateLoaded();

  std::int32_t _state = 0;
  std::int32_t _cpState = 0;

 private:
  void Unsubscribe();

  StateChangedHandler stateChanged_;
  StateChangedHandler stateLoaded_;
  engine::EventToken saveToken_;
  engine::EventToken loadToken_;
  // The registry generation the tokens belong to: a registry rebuilt since
  // (tests) holds none of them.
  std::uint64_t subscribedGeneration_ = 0;
  bool subscribed_ = false;
};

}  // namespace Assets::Scripts::Core
