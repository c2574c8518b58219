/*
 * Runs a lever that springs back, in two modes chosen by Duration. At zero, GoTo hands over to the
 * base class, whose flip animates, commands and stores the state. Otherwise a commanded GoTo
 * schedules Pulse, which animates, sounds and sends its own packages without calling ApplyState.
 */
#include "mechanisms/switches/one_position_switch_controller.hpp"

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/switches/lever_motion.hpp"
#include "mechanisms/switches/switch_parts.hpp"
#include "tween/tween.hpp"

void OnePositionSwitchController::OnStarted() {
  interactTransform = SwitchParts::Child(transform(), "InteractPosition");
  look.Find(transform(), {"Lab_ManivelaManoplaAtiva", "Lab_ManivelaManoplaDes", "manivelaElevador_LuzVerde",
                          "manivelaElevador_LuzVerm"});
  SwitchControllerBase::OnStarted();
}

void OnePositionSwitchController::GoTo(SwitchStates state, bool executeCommand) {
  if (Duration == 0) {
    SwitchControllerBase::GoTo(state, executeCommand);
    return;
  }
  if (executeCommand) {
    // Not owned by the switch: a checkpoint restore lets a pulse already
    // asked for go out. The weak handle keeps it off a switch that is gone.
    engine::Ref<OnePositionSwitchController> self = engine::RefTo(*this);
    Tweening::Tween::delayedCall(kPulseDelay, engine::Callback::Make([self, state](const engine::Value&) {
      if (OnePositionSwitchController* s = self.get()) s->Pulse(state);
    }));
  } else {
    Animate(state, true);
  }
  // Set at once, before the pulse goes out. Interact without a boolean asks for the opposite of
  // currentState, so repeated cranks alternate, and a request for the current state still pulses.
  currentState = state;
}

void OnePositionSwitchController::Pulse(SwitchStates state) {
  Animate(state, false);
  Play(activateAO, ActivateSound);
  if (!executed) {
    // Each receiver its own package.
    const auto receivers = commands;
    for (const auto& receiver : receivers) {
      ICommand* command = receiver.get();
      if (!command) continue;
      auto package = std::make_shared<engine::ValueMap>();
      package->Set(std::string(CommandPackageKeys::Id), engine::Value(SwitchId));
      command->Execute(package);
    }
  }
  // Set after the loop, so the first pulse of an ExecuteOnce switch sends and later ones just
  // animate and sound.
  if (ExecuteOnce) executed = true;
}

void OnePositionSwitchController::Animate(SwitchStates state, bool instant) {
  // Also drops the lamp's pending switch-off. With a Duration of 2, a second pulse 1.5 seconds
  // after the first would otherwise lose its green light after 0.5 seconds.
  KillAllTweens();
  if (instant) return;
  // The snap comes first because ToLocalPose measures its turn from the lever's present angles.
  look.SnapLocalTo(true);
  LeverMotion::ToLocalPose(*this, look, false, kSpringBackSeconds);
  if (Duration != 0) {
    look.Show(true);
    engine::Ref<OnePositionSwitchController> self = engine::RefTo(*this);
    DelayedCall(Duration, [self](const engine::Value&) {
      if (OnePositionSwitchController* s = self.get()) s->look.Show(false);
    });
  } else {
    look.Show(IsOn(state));
  }
}

void OnePositionSwitchController::LoadState() {
  SwitchControllerBase::LoadState();
  // The instant Animate reached through the base call returns before it touches the lamp, so the
  // lamp is set to off here, whatever state was restored.
  look.Show(false);
}

engine::Ref<engine::Transform> OnePositionSwitchController::GetInteractionTransform(
    engine::Vector3 /*characterPosition*/) {
  return interactTransform;
}

float OnePositionSwitchController::GetInteractionDirection(engine::Vector3 /*characterPosition*/) {
  return SwitchParts::Facing(transform(), interactTransform.get());
}
