/*
 * Moves a water surface between the heights of a list of stops, optionally fed by a jet, and
 * drains a linked tank to match. GoTo starts each move by scheduling all its tweens and delayed
 * calls at once, chained by the times the steps return: the jet falls to the old surface, water
 * and jet front travel together, then the jet stops and the new stop is published. CurrentStop
 * changes as the move starts, the published state when it ends. LoadState cancels all of this and
 * puts water and jet straight into their final places.
 */
#include "mechanisms/water/flood_controller.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"
#include "mechanisms/switches/switch_controller_base.hpp"
#include "mechanisms/water/stop_command.hpp"
#include "mechanisms/water/water_parts.hpp"
#include "tween/easing/quad.hpp"

namespace {

using Tweening::Easing::Quad;

// A missing part or a part without a sprite gives an empty Ref, which the later steps test before
// use.
engine::Ref<engine::Sprite> SpriteOn(const engine::Ref<engine::Transform>& part) {
  engine::Sprite* s = part ? part->gameObject().GetComponent<engine::Sprite>() : nullptr;
  return s ? engine::RefTo(*s) : engine::Ref<engine::Sprite>();
}

engine::Value Eased(const std::shared_ptr<Tweening::Easing::Ease>& ease) { return engine::Value::Box(ease); }

}  // namespace

// --- set-up -------------------------------------------------------------------

void FloodController::OnStarted() {
  // The order matters: the stops must be known before the tank height is derived from them and
  // StartingStop is clamped to their number, and all of it before the water is placed.
  FindParts();
  CheckLevelData();
  StartingStop = WaterParts::ClampStart(*this, StartingStop, 0, StopCount());
  // The jet only shows once it is turned on.
  WaterParts::SetActive(gushElevator, false);
  GoTo(StartingStop, true);
}

void FloodController::FindParts() {
  const engine::Transform* self = &transform();
  water = MechanismParts::Child(*this, self, "Agua");
  stops = WaterParts::Stops(MechanismParts::Child(*this, self, "Stops").get());
  fillingWaterSprite = SpriteOn(MechanismParts::Child(*this, self, "Agua/AguaFrenteCresce/AguaSprite"));
  // Only a fed flood needs its jet; one without may still have it in the
  // scene, hidden.
  auto jetPart = [this, self](std::string_view path) {
    return UseGush ? MechanismParts::Child(*this, self, path) : WaterParts::Find(self, path);
  };
  platformContactPoint = jetPart("Agua/ContatoJatoPlataforma");
  gushElevator = jetPart("Jato");
  if (UseGush) {
    const engine::Transform* jet = gushElevator.get();
    elevatorBase = MechanismParts::Child(*this, jet, "Move");
    gush = MechanismParts::Child(*this, jet, "JatoAgua");
    gushShadows = WaterParts::Matching(gush.get(), "SombraJato");
    risingGush = WaterParts::Particles(*this, MechanismParts::Child(*this, jet, "JatoAgua/JatoSobe"));
    fallingGush = WaterParts::Particles(*this, MechanismParts::Child(*this, jet, "Move/JatoDesce"));
    topGush = WaterParts::Particles(*this, MechanismParts::Child(*this, jet, "Move/EspumaCima"));
    gushRenderers = {fallingGush, risingGush};
  }
  // Without a tank the level sprite stays empty, which CheckLevelData turns into tankUsable_ being
  // false.
  if (const engine::Transform* tank = WaterTank.get())
    waterTankLevelSprite = SpriteOn(MechanismParts::Child(*this, tank, "Buraco/Agua"));
  if (const engine::Transform* s = Switch.get()) {
    SwitchControllerBase* c = s->gameObject().GetComponent<SwitchControllerBase>();
    if (c)
      switchController = engine::RefTo(*c);
    else
      engine::log::Error("FloodController '{}': the switch '{}' has no switch controller", gameObject().Path(),
                         s->gameObject().Path());
  }
}

void FloodController::CheckLevelData() {
  if (stops.empty()) engine::log::Error("FloodController '{}': no stops under \"Stops\"", gameObject().Path());
  // The tank is full at height 0 and empty at the highest stop.
  tankTop_ = std::numeric_limits<float>::lowest();
  for (const auto& stop : stops)
    if (stop) tankTop_ = std::max(tankTop_, stop->localPosition().y);
  tankUsable_ = static_cast<bool>(waterTankLevelSprite);
  // SetWaterLevel divides by tankTop_, so a top of 0 or below has to rule the tank out here.
  if (tankUsable_ && !(tankTop_ > 0)) {
    tankUsable_ = false;
    engine::log::Error("FloodController '{}': the highest stop is not above 0, so the tank cannot drain; it is "
                       "left as it is",
                       gameObject().Path());
  }
  if (!UseGush || !gushElevator) return;
  // JetTarget is measured from the outlet, so a reachable surface has a negative y or 0.
  for (std::int32_t i = 0; i < StopCount(); ++i) {
    if (JetTarget(i).y > 0)
      engine::log::Error("FloodController '{}': stop {} lies above the jet's outlet; the jet reaches it at once",
                         gameObject().Path(), i);
  }
}

// --- commands -----------------------------------------------------------------

void FloodController::Execute(const engine::ValueMapPtr& data) {
  // The present cpIgnore is passed in and the result kept, so the choice also holds for later
  // saves.
  cpIgnore = StopCommand::IgnoreCheckpoint(data, *this, cpIgnore);
  const StopCommand command = StopCommand::Read(data, *this, StopCount() - 1);
  if (command.stop)
    GoTo(*command.stop, false);
  else
    GoToNext(false);
}

void FloodController::GoToNext(bool instant, const std::vector<engine::Ref<engine::Transform>>& /*customGears*/,
                               const std::vector<engine::Ref<engine::ParticleSystem>>& /*customMovementParticles*/) {
  // When there is no next stop the flood stays as it is.
  if (const auto next = WaterParts::NextStop(*this, CurrentStop, StopCount())) GoTo(*next, instant);
}

void FloodController::GoTo(std::int32_t stopIndex, bool instant) {
  // Checked before anything is cancelled, so a bad index leaves a running move alone.
  if (!WaterParts::CheckStop(*this, stopIndex, 0, StopCount(), "commanded")) return;
  // CurrentStop is already the target during a move, so repeating the command does not restart it.
  // Instant moves pass even to the same stop, since start and restore rely on them to place the
  // water.
  if (!instant && stopIndex == CurrentStop) return;
  // A move under way gives way to the new one, its pending calls with it
  // (the old move must not publish its stop later).
  if (isTweening) KillAllTweens();

  double end = 0;
  // An instant move skips the jet even on a flood that has one; LoadState settles the jet
  // separately.
  if (!UseGush || instant) {
    SetWaterLevel(stopIndex, 0, instant);
    if (!instant) end = std::max(0.0f, Duration);
  } else {
    SetValveShake(true);
    // The jet falls to the surface where it is now, so this must read CurrentStop before it is
    // overwritten below. With a fall of 0.5 s and a Duration of 2, the water starts at 0.5 and the
    // jet stops and the stop is published at 2.5.
    const double t = TurnGushOn(CurrentStop);
    SetWaterLevel(stopIndex, t, false);
    end = SetGushLevel(stopIndex, t);
    TurnGushOff(stopIndex, end);
  }
  // Set at the start of the move, so that SaveState stores the destination and a command given
  // meanwhile is measured from it.
  CurrentStop = stopIndex;

  if (instant) {
    isTweening = false;
    Publish(CurrentStop);
    return;
  }
  // A move without a jet publishes when its water arrives, as every
  // motion does.
  isTweening = true;
  // The delayed call holds a Ref, as do the others here, and does nothing once the flood is gone.
  engine::Ref<FloodController> self = engine::RefTo(*this);
  DelayedCall(end, [self](const engine::Value&) {
    if (FloodController* f = self.get()) {
      f->Publish(f->CurrentStop);
      f->isTweening = false;
    }
  });
}

// During a restore the state is written directly, without going through SetState.
void FloodController::Publish(std::int32_t stop) {
  if (restoring_)
    _state = stop;
  else
    SetState(stop);
}

// --- the steps of a move ------------------------------------------------------------

void FloodController::SetWaterLevel(std::int32_t stopIndex, double delay, bool instant) {
  const float y = StopY(stopIndex);
  const double d = instant ? 0.0 : std::max(0.0f, Duration);
  const engine::Value ease = Eased(Quad::easeInOut());
  // Only the height of the front sprite changes; its width is read back and kept.
  if (engine::Sprite* front = fillingWaterSprite.get())
    To(engine::Value(fillingWaterSprite), d,
       Tweening::OptionList{{"dimensions", engine::Vector2(front->dimensions().x, y)}, {"delay", delay}, {"ease", ease}});
  if (water)
    To(engine::Value(water), d,
       Tweening::OptionList{{"localPosition", engine::Vector3(0, y, 0)}, {"delay", delay}, {"ease", ease}});
  // The tank loses what the flood gains: with tankTop_ at 6, a stop at 0 leaves it full, one at 3
  // half full and one at 6 empty.
  if (tankUsable_)
    To(engine::Value(waterTankLevelSprite), d,
       Tweening::OptionList{{"dimensions", engine::Vector2(kTankSize, (1.0f - y / tankTop_) * kTankSize)},
                            {"delay", delay},
                            {"ease", ease}});
}

// Lets the jet fall from its outlet to the surface at the given stop and returns how long that
// takes, which GoTo uses as the delay of the rise.
double FloodController::TurnGushOn(std::int32_t stopIndex) {
  WaterParts::SetActive(gushElevator, true);
  WaterParts::SetActive(gushShadows, true);
  WaterParts::Stop(topGush);
  WaterParts::Play(risingGush);
  WaterParts::Play(fallingGush);

  const engine::Vector3 p = JetTarget(stopIndex);
  // The time to fall |p.y| at kFallAcceleration; a surface above the
  // outlet (a level-data error) is reached at once.
  const double t = std::sqrt(std::max(0.0, -2.0 * p.y / kFallAcceleration));

  engine::Ref<FloodController> self = engine::RefTo(*this);
  // The foam starts kFoamLead before the jet lands, or at once when the fall is shorter than that.
  DelayedCall(std::max(0.0, t - kFoamLead), [self](const engine::Value&) {
    if (FloodController* f = self.get()) {
      WaterParts::SetActive(f->gushElevator, true);
      WaterParts::Play(f->topGush);
    }
  });

  isTweening = true;
  // A quadratic ease in covers distance with the square of time, like a fall from rest, so it
  // matches the computed t.
  const engine::Value easeIn = Eased(Quad::easeIn());
  if (engine::Transform* base = elevatorBase.get()) {
    // The front was left at the water by the last move; without this reset it would not start from
    // the outlet.
    base->SetLocalPosition({});
    To(engine::Value(elevatorBase), t, Tweening::OptionList{{"localPosition", p}, {"ease", easeIn}});
  }
  for (const auto& shadow : gushShadows) {
    engine::Transform* s = shadow.get();
    if (!s) continue;
    // The shadow grows from nothing at the outlet. For a surface at -4 it ends with a y scale of 4
    // / kShadowUnit and sits at -2, halfway down the jet.
    s->SetLocalScale({1, 0, 1});
    s->SetLocalPosition({});
    To(engine::Value(shadow), t,
       Tweening::OptionList{{"localScale", engine::Vector3(1, -p.y / kShadowUnit, 1)},
                            {"localPosition", engine::Vector3(0, p.y * 0.5f, 0)},
                            {"ease", easeIn}});
  }
  // The drawn length starts from zero as well, to grow along with the falling front.
  gushRenderers.SetLength(0);
  GrowGush(*this, GushRenderers::For(p.y), t, 0, Quad::easeIn());
  return t;
}

// Carries the jet front from the old surface to the new one once the fall is over, and returns the
// time at which the whole move ends.
double FloodController::SetGushLevel(std::int32_t stopIndex, double delay) {
  engine::Ref<FloodController> self = engine::RefTo(*this);
  DelayedCall(delay, [self](const engine::Value&) {
    if (FloodController* f = self.get()) {
      WaterParts::SetActive(f->gushElevator, true);
      WaterParts::SetActive(f->gushShadows, true);
      WaterParts::Play(f->topGush);
      WaterParts::Play(f->risingGush);
      WaterParts::Play(f->fallingGush);
    }
  });

  const engine::Vector3 p = JetTarget(stopIndex);
  isTweening = true;
  // Duration, delay and ease are the same as in SetWaterLevel; if they differed, the front would
  // part from the surface on the way.
  const double d = std::max(0.0f, Duration);
  const engine::Value ease = Eased(Quad::easeInOut());
  if (elevatorBase)
    To(engine::Value(elevatorBase), d, Tweening::OptionList{{"localPosition", p}, {"delay", delay}, {"ease", ease}});
  for (const auto& shadow : gushShadows) {
    if (!shadow) continue;
    To(engine::Value(shadow), d,
       Tweening::OptionList{{"localScale", engine::Vector3(1, p.y / -kShadowUnit, 1)},
                            {"localPosition", engine::Vector3(0, p.y * 0.5f, 0)},
                            {"delay", delay},
                            {"ease", ease}});
  }
  GrowGush(*this, GushRenderers::For(p.y), d, delay, Quad::easeInOut());
  // The valve stops shaking when the water arrives, not when the jet lands.
  if (switchController) {
    DelayedCall(d + delay, [self](const engine::Value&) {
      if (FloodController* f = self.get()) f->SetValveShake(false);
    });
  }
  return d + delay;
}

void FloodController::TurnGushOff(std::int32_t /*stopIndex*/, double delay) {
  engine::Ref<FloodController> self = engine::RefTo(*this);
  DelayedCall(delay, [self](const engine::Value&) {
    if (FloodController* f = self.get()) {
      // The jet object stays on, its front at the water.
      WaterParts::SetActive(f->gushShadows, false);
      WaterParts::Stop(f->topGush);
      WaterParts::Stop(f->risingGush);
      WaterParts::Stop(f->fallingGush);
    }
  });
}

// --- checkpoints ------------------------------------------------------------------

void FloodController::SaveState() {
  TrackableBehaviour::SaveState();
  // During a move, the stop being moved to.
  cpStop = cpIgnore ? StartingStop : CurrentStop;
  _cpState = cpStop;
}

void FloodController::LoadState() {
  TrackableBehaviour::LoadState();
  // Cancelled unconditionally and before the water is placed, so that no pending call from the
  // abandoned move can publish a stop or switch the jet afterwards.
  KillAllTweens();
  isTweening = false;
  restoring_ = true;
  GoTo(cpStop, true);
  restoring_ = false;
  if (UseGush) SettleJet(Clamped(cpStop));
}

// Gives the jet the look it has after a finished move: shadows hidden, particles stopped, front at
// the surface and full length. Needed because an instant GoTo does not touch it.
void FloodController::SettleJet(std::int32_t stopIndex) {
  WaterParts::SetActive(gushShadows, false);
  WaterParts::Stop(topGush, true);
  WaterParts::Stop(risingGush, true);
  WaterParts::Stop(fallingGush, true);
  if (stops.empty()) return;
  const engine::Vector3 p = JetTarget(stopIndex);
  if (engine::Transform* base = elevatorBase.get()) base->SetLocalPosition(p);
  // Marks the growth as complete, to agree with the full length set next.
  gushProgress = 1;
  gushRenderers.SetLength(GushRenderers::For(p.y));
  SetValveShake(false);
}

// Sets the flag the switch checks on its own frames, as the water tap does; a flood without a
// switch ignores the call.
void FloodController::SetValveShake(bool on) {
  if (SwitchControllerBase* s = switchController.get()) s->Shake = on;
}

// --- geometry -------------------------------------------------------------------------

std::int32_t FloodController::Clamped(std::int32_t stopIndex) const {
  // With 4 stops, 7 becomes 3 and -1 becomes 0. The inner max keeps the upper bound from falling
  // below the lower when there are no stops; the result is then 0, so callers test for an empty
  // list before indexing.
  return std::clamp(stopIndex, 0, std::max(0, StopCount() - 1));
}

float FloodController::StopY(std::int32_t stopIndex) const {
  if (stops.empty()) return 0;
  const engine::Transform* stop = stops[static_cast<std::size_t>(Clamped(stopIndex))].get();
  // An unset stop counts as height 0, the same as having no stops.
  return stop ? stop->localPosition().y : 0.0f;
}

// Gives the place of the jet front relative to the outlet when the water stands at a stop. With
// the stop at y 2, the contact point 1 above the water and the jet at 10, y is 2 - 10 + 1 = -7.
engine::Vector3 FloodController::JetTarget(std::int32_t stopIndex) const {
  engine::Vector3 p;
  if (!stops.empty())
    if (const engine::Transform* stop = stops[static_cast<std::size_t>(Clamped(stopIndex))].get())
      p = stop->localPosition();
  if (const engine::Transform* jet = gushElevator.get()) p = p - jet->localPosition();
  if (const engine::Transform* contact = platformContactPoint.get()) p = p + contact->localPosition();
  return p;
}
