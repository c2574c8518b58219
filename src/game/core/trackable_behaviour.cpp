#include "game/core/trackable_behaviour.hpp"

#include <exception>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/ref.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"

namespace Assets::Scripts::Core {

namespace {

using Managers::CheckpointManager;
using Managers::Managers;

// One object's failure must not leave the others of the level unsaved or
// half restored: it is logged with the object and the event goes on.
template <class F>
void Guarded(TrackableBehaviour& t, const char* step, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine::log::Error("{} of {} ({}) failed: {}", step, t.gameObject().Path(), t.TypeName(), e.what());
  } catch (...) {
    engine::log::Error("{} of {} ({}) failed", step, t.gameObject().Path(), t.TypeName());
  }
}

}  // namespace

void TrackableBehaviour::SetState(std::int32_t value) {
  if (value == _state) return;
  _state = value;
  stateChanged_.Invoke(*this, _state);
}

void TrackableBehaviour::SaveState() { _cpState = _state; }

void TrackableBehaviour::LoadState() {
  _state = _cpState;
  stateLoaded_.Invoke(*this, _state);
}

void TrackableBehaviour::OnStateChanged() { stateChanged_.Invoke(*this, _state); }

void TrackableBehaviour::OnStateLoaded() { stateLoaded_.Invoke(*this, _state); }

void TrackableBehaviour::OnCreated() {
  if (subscribed_) return;
  CheckpointManager& checkpoints = Managers::Get<CheckpointManager>();
  // Weak handles: the service never calls into an object that is gone.
  engine::Ref<TrackableBehaviour> self = engine::RefTo(*this);
  saveToken_ = checkpoints.CheckpointSet.Subscribe([self] {
    if (TrackableBehaviour* t = self.get()) Guarded(*t, "SaveState", [t] { t->SaveState(); });
  });
  loadToken_ = checkpoints.CheckpointLoaded.Subscribe([self] {
    if (TrackableBehaviour* t = self.get()) Guarded(*t, "LoadState", [t] { t->LoadState(); });
  });
  subscribedGeneration_ = Managers::Generation();
  subscribed_ = true;
}

void TrackableBehaviour::OnDestroyed() {
  TuxaDruvQubBehaviour::OnDestroyed();
  Unsubscribe();
}

void TrackableBehaviour::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  // Only from the registry that took the subscription; never build a new
  // one on the way out.
  if (!Managers::IsInitialized() || Managers::Generation() != subscribedGeneration_) return;
  CheckpointManager& checkpoints = Managers::Get<CheckpointManager>();
  checkpoints.CheckpointLoaded.Unsubscribe(loadToken_);
  checkpoints.CheckpointSet.Unsubscribe(saveToken_);
}

}  // namespace Assets::Scripts::Core
