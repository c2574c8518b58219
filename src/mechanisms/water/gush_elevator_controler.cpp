/*
 * Turns commands and zone contact into jet moves. Start-up, commands, the disabling zone and
 * restores all end in GoTo, which starts the tweens and sets CurrentStop at once, while the
 * published state follows when the move's delayed call runs. Starting a new move therefore first
 * cancels the pending one, publish included.
 */
#include "mechanisms/water/gush_elevator_controler.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "mechanisms/machines/elevators/lift_riders.hpp"
#include "mechanisms/water/stop_command.hpp"
#include "mechanisms/water/water_parts.hpp"

void GushElevatorControler::OnStarted() {
  gushAO.Clear();
  gushPianoAO.Clear();
  FindParts(&transform(), "Move");
  StartingStop = WaterParts::ClampStart(*this, StartingStop, 0, StopCount());
  if (!stops.empty()) GoTo(StartingStop, true);
}

void GushElevatorControler::OnFrame() {
  if (isShaking) Shake();
}

void GushElevatorControler::Shake() { ShakeCover(1.0f, 1.0f); }

void GushElevatorControler::OnZoneEnter(engine::Collider& other) {
  if (isDisabled || !other.gameObject().CompareTag(kDisableTag)) return;
  // GoTo doesn't look at this flag, so the return to rest still runs while Execute turns commands
  // away.
  isDisabled = true;
  GoTo(0, false);
}

void GushElevatorControler::Execute(const engine::ValueMapPtr& data) {
  if (isDisabled) return;
  // Left untouched while disabled, so a refused command can't change which stop a checkpoint
  // saves.
  cpIgnore = StopCommand::IgnoreCheckpoint(data, *this, cpIgnore);
  // "Gears" and "Particles" are read by nothing here.
  const StopCommand command = StopCommand::Read(data, *this, StopCount() - 1);
  if (command.stop)
    GoTo(*command.stop, false);
  else
    GoToNext(false);
}

void GushElevatorControler::GoToNext(bool instant, const std::vector<engine::Ref<engine::Transform>>& customGears,
                                     const std::vector<engine::Ref<engine::ParticleSystem>>& customMovementParticles) {
  if (const auto next = WaterParts::NextStop(*this, CurrentStop, StopCount()))
    GoTo(*next, instant, customGears, customMovementParticles);
}

void GushElevatorControler::GoTo(std::int32_t stopIndex, bool instant,
                                 const std::vector<engine::Ref<engine::Transform>>& /*customGears*/,
                                 const std::vector<engine::Ref<engine::ParticleSystem>>& /*customMovementParticles*/) {
  if (!WaterParts::CheckStop(*this, stopIndex, 0, StopCount(), "commanded")) return;
  // Standing there already (arrived, not on the way back to it).
  if (!instant && stopIndex == CurrentStop && State() == stopIndex) return;

  const double d = instant ? 0.0 : std::max(0.0f, Duration);
  const std::shared_ptr<Ease> ease = EaseFor(stopIndex);
  // The foam's fade of an earlier return goes on.
  if (isTweening) KillTweensOf(kMove);
  if (!instant) Play(gushAO, GushSound);
  isTweening = true;

  const engine::Ref<GushElevatorControler> self = engine::RefTo(*this);
  auto arrived = engine::Callback::Make([self, stopIndex, instant](const engine::Value&) {
    GushElevatorControler* e = self.get();
    if (!e) return;
    e->Stop(e->gushAO, 0);
    if (stopIndex != 0) {
      if (!instant) e->Play(e->gushPianoAO, e->GushPianoSound);
    } else {
      e->ArriveAtRest(instant);
    }
  });
  Rise(stopIndex, d, ease, arrived, kMove);
  // Tests the stop being left: 0 to 2 starts the foam, 1 to 2 leaves it as it is.
  if (CurrentStop == 0 && stopIndex != 0) StartFoam(d);
  // With Duration 2 the fade takes 1.5 s; with 0.3 it is held at 0 instead of going negative.
  if (stopIndex == 0) FadeFoam(std::max(0.0, d - kFoamLead), ease);
  // Riders split when the jet sets off, not when a restore places it.
  if (UngroupOnExecute && !instant) LiftRiders::UngroupOnGround(*this);
  // Shares the move's category, so a newer command cancels this call too and the abandoned stop is
  // not published late.
  DelayedCall(
      d,
      [self, stopIndex](const engine::Value&) {
        if (GushElevatorControler* e = self.get()) {
          WaterParts::SetActive(e->topGushShadow, stopIndex != 0);
          e->Publish(stopIndex);
          e->isTweening = false;
        }
      },
      {}, false, kMove);
  // Set last, because EaseFor and the foam test above need the old stop.
  CurrentStop = stopIndex;
}

void GushElevatorControler::SaveState() {
  GushElevatorBase::SaveState();
  cpIsDisabled = isDisabled;
}

void GushElevatorControler::LoadState() {
  TrackableBehaviour::LoadState();
  Stop(gushAO, 0);
  Stop(gushPianoAO, 0);
  // This also drops the delayed call that would have cleared isTweening, hence the reset by hand.
  KillAllTweens();
  isTweening = false;
  isDisabled = cpIsDisabled;
  // The clamp below needs at least one stop; with none its upper bound would be -1.
  if (stops.empty()) return;
  restoring_ = true;
  GoTo(std::clamp(cpStop, 0, StopCount() - 1), true);
  restoring_ = false;
  // Comes after GoTo to override the foam tweens it may have started.
  SettleFoam(cpStop != 0);
}
