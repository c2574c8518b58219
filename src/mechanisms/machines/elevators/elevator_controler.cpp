/*
 * Moves an elevator platform between an ordered list of stops by tweens, and keeps its chains,
 * pulleys, sounds and dust in step. Start-up, commands and restores all pass through GoTo, which
 * settles a motion under way, starts the new tweens and records the target index at once. A tween
 * run on the elevator itself ends in Arrive, which publishes the index and answers the command.
 * CurrentStopIndex is therefore where the platform is heading, while State() changes on arrival.
 * OnStarted has to fill the stops before a command can move anything.
 */
#include "mechanisms/machines/elevators/elevator_controler.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_animator.hpp"
#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/machines/doors/mechanism_package.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"
#include "mechanisms/machines/elevators/lift_riders.hpp"
#include "tween/easing/custom_bounce.hpp"

using Assets::Scripts::Utils::TweenUtils;

ElevatorControler::EasePtr ElevatorControler::easeOut() { return Tweening::Easing::CustomBounceOut::ease(); }

ElevatorControler::EasePtr ElevatorControler::easeInOut() { return Tweening::Easing::CustomBounceInOut::ease(); }

void ElevatorControler::OnStarted() {
  platform = MechanismParts::Child(*this, "Base");
  upperStop = MechanismParts::Child(*this, "Min");
  lowerStop = MechanismParts::Child(*this, "Max");
  chains = MechanismParts::ComponentsOf<engine::Sprite>(MechanismParts::ChildrenMatching(transform(), "Corrente.*"));
  pulleys =
      MechanismParts::ComponentsOf<engine::SpriteAnimator>(MechanismParts::ChildrenMatching(transform(), "^Roldana$"));
  stops.clear();
  stops.push_back(upperStop);
  // Custom stops lie between the two fixed ones, so custom stop n has index n + 1. With two of
  // them, the upper stop is 0, the customs are 1 and 2, and the lower stop is 3.
  stops.insert(stops.end(), CustomStops.begin(), CustomStops.end());
  stops.push_back(lowerStop);
  movingAO.Clear();
  stopAO.Clear();
  interruptAO.Clear();
  startingStopIndex = StartingStopIndex();
  GoTo(startingStopIndex, true);
}

std::int32_t ElevatorControler::StartingStopIndex() const {
  switch (StartingStop) {
    case ElevatorStops::Upper:
      return 0;
    case ElevatorStops::Lower:
      return static_cast<std::int32_t>(stops.size()) - 1;
    case ElevatorStops::Custom:
      break;
  }
  const auto customs = static_cast<std::int32_t>(CustomStops.size());
  if (customs == 0) {
    engine::log::Error("ElevatorControler '{}': starts at a custom stop but has none; it starts at the upper stop",
                       gameObject().Path());
    return 0;
  }
  // Clamping needs at least one custom stop, which the return above ensures. With three customs, a
  // CustomStartingStop of 5 becomes 2 and gives stop index 3, as index 0 is the upper stop.
  const std::int32_t clamped = std::clamp(CustomStartingStop, 0, customs - 1);
  if (clamped != CustomStartingStop)
    engine::log::Error("ElevatorControler '{}': CustomStartingStop {} is not one of its {} custom stops; it starts at custom stop {}",
                       gameObject().Path(), CustomStartingStop, customs, clamped);
  return clamped + 1;
}

void ElevatorControler::Execute(const engine::ValueMapPtr& data) {
  Gears extraGears;
  Particles extraParticles;
  engine::CallbackPtr onComplete;
  // -1 stands for "no stop named", so a package that carries -1 itself falls through to its state
  // or to the next stop.
  std::int32_t stop = -1;
  std::optional<bool> wanted;
  if (data) {
    cpIgnore = MechanismPackage::IgnoreCheckpoint(data, *this);
    extraGears = MechanismPackage::Gears(data);
    extraParticles = MechanismPackage::Particles(data);
    onComplete = MechanismPackage::OnComplete(data);
    stop = MechanismPackage::Int(data, CommandPackageKeys::Stop, *this).value_or(-1);
    wanted = MechanismPackage::Bool(data, CommandPackageKeys::State, *this);
  }
  if (stop != -1) {
    GoTo(stop, false, extraGears, extraParticles, onComplete);
  } else if (!wanted) {
    GoToNext(false, extraGears, extraParticles, onComplete);
  } else {
    GoTo(*wanted ? static_cast<std::int32_t>(stops.size()) - 1 : 0, false, extraGears, extraParticles, onComplete);
  }
}

void ElevatorControler::GoToNext(bool instant, const Gears& extraGears, const Particles& extraParticles,
                                 const engine::CallbackPtr& onComplete) {
  // Never empty once started ("Min" and "Max" hold their places even when
  // missing), so the step wraps safely.
  const auto count = static_cast<std::int32_t>(stops.size());
  // Before OnStarted the list is empty, and the remainder below would divide by zero.
  if (count == 0) {
    MotionFeedback::AnswerNow(onComplete);
    return;
  }
  // With four stops, index 3 leads to (3 + 1) % 4 = 0. A command given in mid-motion steps on from
  // the stop being headed for, not from the last one reached.
  GoTo((CurrentStopIndex + 1) % count, instant, extraGears, extraParticles, onComplete);
}

void ElevatorControler::GoTo(std::int32_t index, bool instant, const Gears& extraGears,
                             const Particles& extraParticles, const engine::CallbackPtr& onComplete) {
  const engine::Transform* target = MechanismParts::At(stops, index);
  // Tested before anything is touched, so a bad index leaves a motion under way running and its
  // command still waiting for its answer.
  if (!target) {
    engine::log::Error("ElevatorControler '{}': no stop {} (it has {}); the command is ignored", gameObject().Path(),
                       index, stops.size());
    MotionFeedback::AnswerNow(onComplete);
    return;
  }
  // Both values must match. On the way from stop 0 to stop 2, CurrentStopIndex is already 2 but
  // State() is still 0, so a second command for 2 is not taken as done.
  if (!instant && index == CurrentStopIndex && State() == index) {
    MotionFeedback::AnswerNow(onComplete);
    return;
  }
  const double duration = instant ? 0 : Duration;
  const engine::Vector3 to = target->position();

  EasePtr ease = easeOut();
  if (isTweening) {
    // Knocked out of its course; a snap (restore, start-up) is silent.
    if (!instant) Play(interruptAO, InterruptSound);
    ease = easeInOut();
    CutShort();
    KillAllTweens();
  }
  // Stored only after CutShort has answered the previous command; the other way round, the new
  // command would be answered before it had moved anything.
  feedback_.Replace(onComplete);
  isTweening = true;
  if (!instant && UngroupOnExecute) LiftRiders::UngroupOnGround(*this);

  const engine::Value boxedEase = engine::Value::Box(ease);
  const float from = platform ? platform->position().y : to.y;
  if (platform) To(engine::Value(platform), duration, Tweening::OptionList{{"position", to}, {"ease", boxedEase}});

  // The callbacks hold a Ref and test it, so they do nothing if the elevator is gone when they
  // run.
  engine::Ref<ElevatorControler> self = engine::RefTo(*this);
  if (!instant) {
    // By the way it really goes: "Min" is the upper stop, so a lower index
    // is a rise.
    const char* clip = to.y < from ? "Desce" : "Sobe";
    for (const auto& pulley : pulleys)
      if (engine::SpriteAnimator* a = pulley.get()) a->Play(clip);
    Play(movingAO, MovingSound);
    // With a Duration of 2 the rattle ends and the knock sounds after 0.7 * 2 = 1.4 seconds.
    DelayedCall(kStopSoundAt * duration, [self](const engine::Value&) {
      if (ElevatorControler* e = self.get()) {
        e->Stop(e->movingAO, 0);
        e->Play(e->stopAO, e->StopSound);
      }
    });
  }

  auto chainDone = engine::Callback::Make([self](const engine::Value&) {
    if (ElevatorControler* e = self.get()) e->isTweening = false;
  });
  for (const auto& chain : chains) {
    engine::Sprite* sprite = chain.get();
    if (!sprite) continue;
    // A chain reaches from its own height down to the target: one at y 500 with a stop at y 180
    // becomes 320 long. A stop above the chain gives 0, not a negative length.
    const float length = std::max(0.0f, sprite->transform().position().y - to.y);
    To(engine::Value(chain), duration,
       Tweening::OptionList{{"dimensions", engine::Vector2(sprite->dimensions().x, length)},
                            {"ease", boxedEase},
                            {"onComplete", chainDone}});
  }
  if (!instant) TweenUtils::StartGearTweens(extraGears, *this, duration, ease);
  CurrentStopIndex = index;

  // Kept in a member so that Arrive and CutShort can switch off the same systems that the updates
  // switch on.
  runningParticles_ = extraParticles;
  auto onUpdate = engine::Callback::Make([self, instant](const engine::Value&) {
    if (ElevatorControler* e = self.get(); e && !instant) MotionDust::On(e->runningParticles_);
  });
  auto onEnd = engine::Callback::Make([self, index](const engine::Value&) {
    if (ElevatorControler* e = self.get()) e->Arrive(index);
  });
  // This tween moves nothing; it is the motion's clock, and it brings about Arrive even when there
  // is no platform or chain to tween.
  To(engine::Value(self), duration, Tweening::OptionList{{"onUpdate", onUpdate}, {"onComplete", onEnd}});
}

void ElevatorControler::Arrive(std::int32_t index) {
  SetState(index);
  for (const auto& pulley : pulleys)
    if (engine::SpriteAnimator* a = pulley.get()) a->Stop();
  MotionDust::Off(runningParticles_);
  runningParticles_.clear();
  // An elevator without chains has nothing else to end its motion.
  isTweening = false;
  // Answered last: a callback that commands the elevator again finds it at rest, with its state
  // published and its dust cleared, and starts a fresh motion.
  feedback_.Answer();
}

// Does the clearing up of Arrive without publishing a stop, since the platform has not reached
// one. isTweening is left for the caller to deal with.
void ElevatorControler::CutShort() {
  for (const auto& pulley : pulleys)
    if (engine::SpriteAnimator* a = pulley.get()) a->Stop();
  MotionDust::Off(runningParticles_);
  runningParticles_.clear();
  feedback_.Answer();
}

void ElevatorControler::SaveState() {
  TrackableBehaviour::SaveState();
  // CurrentStopIndex is the target, so a checkpoint taken in mid-motion restores the elevator at
  // the stop it was heading for.
  cpStopIndex = cpIgnore ? startingStopIndex : CurrentStopIndex;
  _cpState = cpStopIndex;
}

void ElevatorControler::LoadState() {
  engine::log::Info("elevator load");
  TrackableBehaviour::LoadState();
  Stop(movingAO, 0);
  CutShort();
  KillAllTweens();
  // An instant move skips the test for already being there, so platform and chains are put in
  // place even when the index has not changed.
  GoTo(cpStopIndex, true);
}
