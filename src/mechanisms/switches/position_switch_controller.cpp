/*
 * Gathers the lights and effects under BaseSprite at start and turns them on or off with the
 * switch state. The base class times the flips and calls Animate with the new state; calls that
 * are not instant add a squash. The saved state and the command package are adjusted on top of
 * what the base class produces.
 */
#include "mechanisms/switches/position_switch_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/regex.hpp"
#include "engine/core/transform.hpp"
#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/switches/switch_parts.hpp"
#include "mechanisms/switches/switch_squash.hpp"

void PositionSwitchController::OnStarted() {
  animationDelay = kStandOnAnimationDelay;
  switchBase = SwitchParts::Child(transform(), "BaseSprite");
  backLights.clear();
  lights.clear();
  lightPulsers.clear();
  flash = engine::RefTo(GetComponent<RandomFlash>());
  if (engine::Transform* base = switchBase.get()) {
    interactTransform = SwitchParts::Child(*base, "InteractPosition");
    // Both patterns are anchored at the start of the name, so "FundoLuzA" goes to backLights alone
    // and "LuzA" to lights alone. Being static, they are compiled once for all switches.
    static const auto backPattern = engine::Regex::Compile("^FundoLuz.*$");
    static const auto lightPattern = engine::Regex::Compile("^Luz.*$");
    for (engine::Transform* child : base->children()) {
      const std::string& name = child->gameObject().name();
      if (backPattern && backPattern->IsMatch(name)) backLights.push_back(engine::RefTo(*child));
      if (lightPattern && lightPattern->IsMatch(name)) {
        lights.push_back(engine::RefTo(*child));
        if (auto* pulser = child->GetComponent<ColorPulser>()) lightPulsers.push_back(engine::RefTo(*pulser));
      }
    }
    // The rest size is kept because Animate may kill a squash half way; the next one starts from
    // this value again.
    originalScale = base->localScale();
  }
  // Comes last because it applies InitialState through Animate, which reaches just the lights
  // already listed.
  SwitchControllerBase::OnStarted();
}

engine::Ref<engine::Transform> PositionSwitchController::GetInteractionTransform(
    engine::Vector3 /*characterPosition*/) {
  return interactTransform;
}

void PositionSwitchController::Animate(SwitchStates state, bool instant) {
  KillAllTweens();
  const bool on = IsOn(state);
  if (RandomFlash* f = flash.get()) f->IsActive = on;
  for (const auto& pulser : lightPulsers)
    if (ColorPulser* p = pulser.get()) p->IsActive = on;
  for (const auto& group : {&backLights, &lights})
    for (const auto& light : *group)
      if (engine::Transform* t = light.get()) t->gameObject().SetActive(on);
  if (!instant) SwitchSquash::Play(*this, switchBase, originalScale);
}

void PositionSwitchController::SaveState() {
  // The base call has to come first: it writes cpCurrentState, and during a flip _cpState too, and
  // would overwrite the released values set below.
  SwitchControllerBase::SaveState();
  // Restored released; the trackable slot too, so that the restore
  // announces the released state as loaded instead of raising a change.
  cpCurrentState = SwitchStates::Deactivated;
  _cpState = static_cast<std::int32_t>(SwitchStates::Deactivated);
}

engine::ValueMapPtr PositionSwitchController::CreateCommandPackage(SwitchStates state) {
  engine::ValueMapPtr package = SwitchControllerBase::CreateCommandPackage(state);
  AddToPackage(package, std::string(CommandPackageKeys::IgnoreCheckpoint), engine::Value(true));
  return package;
}
