#include "mechanisms/switches/switch_controller_base.hpp"

#include <limits>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/commands/command_receivers.hpp"

float SwitchControllerBase::GetInteractionDirection(engine::Vector3 /*characterPosition*/) {
  return std::numeric_limits<float>::quiet_NaN();
}

engine::Ref<engine::Transform> SwitchControllerBase::GetInteractionTransform(engine::Vector3 /*characterPosition*/) {
  return engine::RefTo(transform());
}

bool SwitchControllerBase::Interact(const engine::Value& param) {
  const SwitchStates wanted =
      param.Is<bool>() ? (param.As<bool>() ? SwitchStates::Activated : SwitchStates::Deactivated) : Other(currentState);
  GoTo(wanted, true);
  interactionSuccess_.Invoke();
  return true;
}

void SwitchControllerBase::OnStarted() {
  activateAO.Clear();
  Setup();
}

void SwitchControllerBase::Setup() {
  commands.clear();
  if (auto receiver = CommandReceivers::Of(Target.get())) commands.push_back(std::move(receiver));
  CommandReceivers::Collect(Targets, commands);
  GoTo(InitialState, false);
}

void SwitchControllerBase::GoTo(SwitchStates state, bool executeCommand) {
  if (!executeCommand) {
    Animate(state, true);
    ApplyState(state);
    return;
  }
  if (state == currentState) return;
  engine::Ref<SwitchControllerBase> self = engine::RefTo(*this);
  DelayedCall(animationDelay, [self, state](const engine::Value&) {
    if (SwitchControllerBase* s = self.get()) s->Flip(state);
  });
}

void SwitchControllerBase::Flip(SwitchStates state) {
  Animate(state, false);
  Play(activateAO, ActivateSound);
  // The receivers are commanded first, then the new state is published.
  // A checkpoint set by what either step sets off (a trigger on a
  // receiver's state, a trigger on this switch's) saves this switch as the
  // flip leaves it, so that it matches the receivers it has commanded.
  flipping_ = state;
  const bool send = !executed;
  if (ExecuteOnce) executed = true;
  if (send) {
    sending_ = true;
    SendToReceivers(CreateCommandPackage(state));
    sending_ = false;
  }
  ApplyState(state);
  flipping_.reset();
  FlipDone(state);
}

void SwitchControllerBase::ApplyState(SwitchStates state) {
  currentState = state;
  SetState(static_cast<std::int32_t>(state));
}

void SwitchControllerBase::SendToReceivers(const engine::ValueMapPtr& package) {
  // A copy: a receiver may destroy things (or re-run set-up) while it
  // handles the package.
  const std::vector<engine::Ref<ICommand>> receivers = commands;
  for (const auto& receiver : receivers)
    if (ICommand* command = receiver.get()) command->Execute(package);
}

engine::ValueMapPtr SwitchControllerBase::CreateCommandPackage(SwitchStates state) {
  auto package = std::make_shared<engine::ValueMap>();
  package->Set(std::string(CommandPackageKeys::Id), engine::Value(SwitchId));
  package->Set(std::string(CommandPackageKeys::State), engine::Value(IsOn(state)));
  return package;
}

void SwitchControllerBase::AddToPackage(const engine::ValueMapPtr& package, const std::string& key,
                                        engine::Value value) {
  if (package->Contains(key)) {
    engine::log::Error("{} '{}': the command package already holds \"{}\"; the repeated entry is skipped", TypeName(),
                       gameObject().Path(), key);
    return;
  }
  package->Set(key, std::move(value));
}

void SwitchControllerBase::GoToNext(bool executeCommand) { GoTo(Other(currentState), executeCommand); }

void SwitchControllerBase::SaveState() {
  TrackableBehaviour::SaveState();
  cpCurrentState = currentState;
  if (flipping_) {
    cpCurrentState = *flipping_;
    _cpState = static_cast<std::int32_t>(*flipping_);
  }
  cpIsEnabled = IsEnabled;
  cpExecuted = executed;
}

void SwitchControllerBase::LoadState() {
  TrackableBehaviour::LoadState();
  // A restart from the checkpoint silences what was under way.
  Stop(activateAO, 0);
  KillAllTweens();
  executed = cpExecuted;
  IsEnabled = cpIsEnabled;
  GoTo(cpCurrentState, false);
}
