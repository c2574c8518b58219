/*
 * Drives a button that is pressed and released through Interact, with lamps, pulses and a squash
 * as its visible answer. Interact filters requests and passes the accepted ones to the base class.
 * CreateCommandPackage adds the parameters for the new state and, with WaitForFeedback, starts the
 * wait that OnCompleteCallback ends. A release asked for during the wait is remembered and carried
 * out by the last report.
 */
#include "mechanisms/switches/button_controller.hpp"

#include "characters/character.hpp"
#include "characters/characters_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/regex.hpp"
#include "engine/core/transform.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/switches/switch_parts.hpp"
#include "mechanisms/switches/switch_squash.hpp"

void ButtonController::OnStarted() {
  // Set before the base OnStarted at the end, so the base starts with this button's own delay.
  animationDelay = kStandOnAnimationDelay;
  switchBody = SwitchParts::Child(transform(), "Fundo");
  switchBase = SwitchParts::Child(transform(), "Base");
  button = SwitchParts::Child(transform(), "Base/BotaoBase");
  if (engine::Transform* b = button.get()) interactTransform = SwitchParts::Child(*b, "InteractPosition");
  redLight = SwitchParts::Child(transform(), "Fundo/LuzVermelha/LuzSprite");
  greenLight = SwitchParts::Child(transform(), "Fundo/LuzVerde/LuzSprite");
  // Emptied first so that a second start does not list the same children twice.
  pointers.clear();
  pointerPulsers.clear();
  if (engine::Transform* body = switchBody.get()) {
    static const auto pattern = engine::Regex::Compile("^Indicador*$");
    for (engine::Transform* child : body->children())
      if (pattern && pattern->IsMatch(child->gameObject().name())) {
        pointers.push_back(engine::RefTo(*child));
        if (auto* pulser = child->GetComponent<TransformPulser>()) pointerPulsers.push_back(engine::RefTo(*pulser));
      }
    // The resting scales are read once here and handed to every squash, so a squash cut short by
    // the next flip does not become the new normal size.
    originalScale = body->localScale();
  }
  if (engine::Transform* b = button.get()) originalButtonScale = b->localScale();
  SwitchControllerBase::OnStarted();
}

engine::Ref<engine::Transform> ButtonController::GetInteractionTransform(engine::Vector3 /*characterPosition*/) {
  return interactTransform;
}

void ButtonController::Animate(SwitchStates state, bool instant) {
  KillAllTweens();
  const bool on = IsOn(state);
  for (const auto& pulser : pointerPulsers)
    if (TransformPulser* p = pulser.get()) p->IsActive = on;
  if (engine::Transform* red = redLight.get()) red->gameObject().SetActive(!on);
  if (engine::Transform* green = greenLight.get()) green->gameObject().SetActive(on);
  // An instant change sets the lamps and pulses only: no squash, no automatic release and no
  // sending off.
  if (instant) return;
  SwitchSquash::Play(*this, switchBody, originalScale);
  engine::Ref<ButtonController> self = engine::RefTo(*this);
  engine::CallbackPtr done;
  // Only a press gets this callback. It asks for the release when the button's squash ends,
  // through this class's Interact, so with WaitForFeedback the request can still be put off until
  // the reports are in.
  if (DeactivateImmediately && on) {
    done = engine::Callback::Make([self](const engine::Value&) {
      if (ButtonController* b = self.get()) b->Interact(engine::Value(false));
    });
  }
  SwitchSquash::Play(*this, button, originalButtonScale, done);
  if (DeactivateImmediately) {
    DelayedCall(kSendOffSeconds, [self](const engine::Value&) {
      if (ButtonController* b = self.get()) b->SendCharacterOff();
    });
  }
}

void ButtonController::SendCharacterOff() {
  using Assets::Scripts::Managers::ControllerManager;
  using Assets::Scripts::Managers::Managers;
  if (!Managers::IsInitialized()) return;
  CharactersController* controller = Managers::Get<ControllerManager>().Characters<CharactersController>();
  if (!controller) return;
  // Resetting the character's state is what makes it let go; nothing happens before the managers
  // exist, without a characters controller, or when nobody is using this button.
  if (Character* c = controller->GetCharacterInteractingWith(*this)) c->ResetState();
}

void ButtonController::SaveState() {
  SwitchControllerBase::SaveState();
  // Restored released: the character holding it is not held at a
  // checkpoint. The trackable slot too, so that the restore announces the
  // released state as loaded instead of raising a change.
  cpCurrentState = SwitchStates::Deactivated;
  _cpState = static_cast<std::int32_t>(SwitchStates::Deactivated);
}

void ButtonController::LoadState() {
  // The motions it waited for were restored too: nothing will report back.
  isWaiting_ = false;
  deactivateWhenDone = false;
  numActiveTargets = 0;
  SwitchControllerBase::LoadState();
}

engine::ValueMapPtr ButtonController::CreateCommandPackage(SwitchStates state) {
  engine::ValueMapPtr package = SwitchControllerBase::CreateCommandPackage(state);
  // The state being sent picks the list, so a press and a release can carry different parameters.
  for (const auto& parameter : IsOn(state) ? ActivateCommandParameters : DeactivateCommandParameters)
    AddToPackage(package, parameter.Key, parameter.GetValue());
  AddToPackage(package, std::string(CommandPackageKeys::IgnoreCheckpoint), engine::Value(true));
  if (WaitForFeedback) {
    // The count and the waiting flag are set while the package is built, before it is returned for
    // sending, so even a receiver that reports at once finds them ready.
    numActiveTargets = TargetsCount();
    engine::Ref<ButtonController> self = engine::RefTo(*this);
    AddToPackage(package, std::string(CommandPackageKeys::OnComplete),
                 engine::Value(engine::Callback::Make([self](const engine::Value& v) {
                   if (ButtonController* b = self.get()) b->OnCompleteCallback(v);
                 })));
    isWaiting_ = true;
  }
  return package;
}

void ButtonController::OnCompleteCallback(const engine::Value& /*value*/) {
  // With two targets the first report sees 2 and returns, the second sees 1 and ends the wait.
  const std::int32_t before = numActiveTargets--;
  if (before > 1) return;
  numActiveTargets = 0;
  isWaiting_ = false;
  if (deactivateWhenDone) {
    // Cleared before the release is requested, so one remembered request gives one release. The
    // base Interact is called directly because the wait is already over.
    deactivateWhenDone = false;
    SwitchControllerBase::Interact(engine::Value(false));
  }
}

bool ButtonController::Interact(const engine::Value& param) {
  if (IsOn(currentState)) {
    // Only a parameter that is a bool and true counts as a press here; while the button is on,
    // anything else is treated as a release.
    if (param.Is<bool>() && param.As<bool>()) return false;
    if (isWaiting_) {
      deactivateWhenDone = true;
      return false;
    }
  }
  return SwitchControllerBase::Interact(param);
}
