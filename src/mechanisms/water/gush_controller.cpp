/*
 * Switches a falling jet of water on and off. Execute looks for a stop, then a state, and
 * otherwise toggles; all three end in GoTo, which calls TurnOn or TurnOff. The state changes and
 * is published at once, while the visible water and the collider follow through tweens and delayed
 * calls. Each switch therefore first kills what the previous one left pending.
 */
#include "mechanisms/water/gush_controller.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/machines/doors/mechanism_package.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"
#include "mechanisms/water/stop_command.hpp"
#include "mechanisms/water/water_parts.hpp"
#include "tween/easing/quad.hpp"

void GushController::OnStarted() {
  activatedAO.Clear();
  const engine::Transform* self = &transform();
  gush = MechanismParts::Child(*this, self, "JatoAguaDesce");
  startPoint = MechanismParts::Child(*this, self, "StartPoint");
  endPoint = MechanismParts::Child(*this, self, "EndPoint");
  gushParticle = WaterParts::Particles(*this, gush);
  gushChildrenParticles = WaterParts::ChildParticles(gush.get());
  if (engine::BoxCollider* box = gameObject().GetComponent<engine::BoxCollider>()) {
    boxCollider = engine::RefTo(*box);
    if (startPoint && endPoint) {
      const float top = startPoint->localPosition().y;
      const float bottom = endPoint->localPosition().y;
      const engine::Vector3 size = box->size();
      const engine::Vector3 centre = box->center();
      // The collider is stretched to span the fall: with the start at y 100 and the end at -20 it
      // becomes 120 high, centred at 40. Width and depth stay as set in the level.
      box->SetSize({size.x, std::fabs(bottom - top), size.z});
      box->SetCenter({centre.x, (bottom + top) / 2, centre.z});
    }
  } else {
    engine::log::Error("GushController '{}': no box collider for the jet", gameObject().Path());
  }
  WaterParts::Stop(gushParticle);
  for (const auto& p : gushChildrenParticles) WaterParts::Stop(p);
  // Comes last because both switches use the particles, points and collider found above.
  GoTo(IsOn(StartingState), true);
}

void GushController::Execute(const engine::ValueMapPtr& data) {
  cpIgnore = StopCommand::IgnoreCheckpoint(data, *this, cpIgnore);
  // Read by value: a hub always writes "instant", false unless asked.
  const bool instant = MechanismPackage::Bool(data, CommandPackageKeys::Instant, *this).value_or(false);
  // A missing stop and a stop of -1 are treated alike: both fall through to "state" and then to
  // the toggle.
  const std::int32_t stop = MechanismPackage::Int(data, CommandPackageKeys::Stop, *this).value_or(-1);
  if (stop != -1) {
    // A hub's row: 0 off, 1 on; the state the jet is in already is left
    // running (a hub resends its whole row on every change).
    if (!WaterParts::CheckStop(*this, stop, 0, 2, "commanded")) return;
    if ((stop == 1) != IsOn(currentSate)) GoTo(stop == 1, instant);
    return;
  }
  // Unlike a stop, a state is applied even if the jet is in it already, so a repeated true starts
  // the fall again from the top.
  if (const auto state = MechanismPackage::Bool(data, CommandPackageKeys::State, *this))
    GoTo(*state, instant);
  else
    GoToNext(instant);
}

void GushController::GoTo(bool state, bool instant) {
  if (state)
    TurnOn(instant);
  else
    TurnOff(instant);
}

void GushController::GoToNext(bool instant) { GoTo(!IsOn(currentSate), instant); }

void GushController::TurnOn(bool instant) {
  // An earlier turn-off must not stop the water after this.
  KillAllTweens();
  Play(activatedAO, ActivatedSonud);
  engine::Transform* water = gush.get();
  if (water && startPoint) water->SetLocalPosition(startPoint->localPosition());
  WaterParts::Play(gushParticle);
  for (const auto& p : gushChildrenParticles) WaterParts::Stop(p);
  const double d = instant ? 0.0 : kFallSeconds;
  const engine::Ref<GushController> self = engine::RefTo(*this);
  // The child particles and the collider wait for the water to land. The call does not depend on
  // the tween below, so the collider comes on even without an end point.
  DelayedCall(d, [self](const engine::Value&) {
    if (GushController* g = self.get()) {
      for (const auto& p : g->gushChildrenParticles) WaterParts::Play(p);
      g->SetCollider(true);
    }
  });
  if (water && endPoint)
    To(engine::Value(gush), d,
       Tweening::OptionList{{"localPosition", endPoint->localPosition()},
                            {"ease", engine::Value::Box(Tweening::Easing::Quad::easeIn())}});
  // Set before the water lands, so a toggle during the fall turns the jet off.
  currentSate = GushSates::On;
  Publish(GushSates::On);
}

void GushController::TurnOff(bool instant) {
  // An earlier turn-on must not bring the collider back after this.
  KillAllTweens();
  Stop(activatedAO, kSoundFade);
  for (const auto& p : gushChildrenParticles) WaterParts::Stop(p);
  // The collider goes at once, while the main particles keep running for kRunOutSeconds unless the
  // switch is instant.
  SetCollider(false);
  const engine::Ref<GushController> self = engine::RefTo(*this);
  DelayedCall(instant ? 0.0 : kRunOutSeconds, [self](const engine::Value&) {
    if (GushController* g = self.get()) WaterParts::Stop(g->gushParticle);
  });
  currentSate = GushSates::Off;
  Publish(GushSates::Off);
}

void GushController::SetCollider(bool on) {
  if (engine::BoxCollider* box = boxCollider.get()) box->SetEnabled(on);
}

// During a restore the state is written directly, without going through SetState.
void GushController::Publish(GushSates state) {
  if (restoring_)
    _state = static_cast<std::int32_t>(state);
  else
    SetState(static_cast<std::int32_t>(state));
}

void GushController::SaveState() {
  TrackableBehaviour::SaveState();
  cpState = cpIgnore ? StartingState : currentSate;
  // Written after the base call, so the state chosen here is the one that stays.
  _cpState = static_cast<std::int32_t>(cpState);
}

void GushController::LoadState() {
  TrackableBehaviour::LoadState();
  Stop(activatedAO, 0);
  activatedAO.Clear();
  KillAllTweens();
  // Publish runs inside GoTo and not in a delayed call, so the flag only has to cover this one
  // call.
  restoring_ = true;
  GoTo(IsOn(cpState), true);
  restoring_ = false;
}
