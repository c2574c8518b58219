/*
 * Runs the motion shared by the doors. Execute unpacks a command, GoToNext picks the opposite
 * state and GoTo does the work: it ends the old motion, starts sound, dust, parts and gears, then
 * adds a timer whose end calls Complete. A motion stopped early goes through CutShort instead. The
 * derived class finds and moves the parts.
 */
#include "mechanisms/machines/doors/door_controler_base.hpp"

#include "engine/render/particle_system.hpp"
#include "mechanisms/machines/doors/mechanism_package.hpp"

using Assets::Scripts::Utils::TweenUtils;

void DoorControlerBase::OnStarted() {
  movingAO.Clear();
  stopAO.Clear();
  // The parts must be found before GoTo tweens them.
  FindParts();
  GoTo(StartingState, true);
}

void DoorControlerBase::Execute(const engine::ValueMapPtr& data) {
  Gears extraGears;
  Particles extraParticles;
  engine::CallbackPtr onComplete;
  // A null package still toggles the door, without extras, and leaves cpIgnore unchanged.
  if (data) {
    cpIgnore = MechanismPackage::IgnoreCheckpoint(data, *this);
    extraGears = MechanismPackage::Gears(data);
    extraParticles = MechanismPackage::Particles(data);
    onComplete = MechanismPackage::OnComplete(data);
  }
  GoToNext(false, extraGears, extraParticles, onComplete);
}

void DoorControlerBase::GoToNext(bool instant, const Gears& extraGears, const Particles& extraParticles,
                                 const engine::CallbackPtr& onComplete) {
  GoTo(Other(currentState), instant, extraGears, extraParticles, onComplete);
}

void DoorControlerBase::GoTo(DoorStates state, bool instant, const Gears& extraGears, const Particles& extraParticles,
                             const engine::CallbackPtr& onComplete) {
  // Nothing would move, so no timer would ever answer this command; it is answered here.
  if (IsAlreadyAt(state)) {
    MotionFeedback::AnswerNow(onComplete);
    return;
  }
  const double duration = instant ? 0 : Duration;
  // Must run before runningDust_ is filled again below, or the old motion's extra particles could
  // no longer be switched off.
  CutShort();
  KillAllTweens();
  feedback_.Replace(onComplete);
  moving_ = true;
  if (!instant) Play(movingAO, MovingSound);
  runningDust_ = MotionDust::Join(movementParticles, extraParticles);

  BeginMotion(state);
  MoveParts(state, duration);
  // A snap is no motion: the gears only turn when the door really moves.
  if (!instant) {
    TweenUtils::StartGearTweens(gears, *this, duration, MotionEase());
    TweenUtils::StartGearTweens(extraGears, *this, duration, MotionEase());
  }
  // Set before the timer is added: an instant motion ends inside that call, and a command sent
  // from its answer must toggle from the new state.
  currentState = state;

  // Last, so that at the end of a pass the parts have reached their places
  // before the door announces its state (an instant motion ends here).
  engine::Ref<DoorControlerBase> self = engine::RefTo(*this);
  auto onUpdate = engine::Callback::Make([self, instant](const engine::Value&) {
    if (DoorControlerBase* d = self.get(); d && !instant) MotionDust::On(d->runningDust_);
  });
  auto onEnd = engine::Callback::Make([self, state, instant](const engine::Value&) {
    if (DoorControlerBase* d = self.get()) d->Complete(state, instant);
  });
  To(engine::Value(self), duration, Tweening::OptionList{{"onUpdate", onUpdate}, {"onComplete", onEnd}});
}

// The command is answered last, so whoever is called back finds the door at rest with its state
// published.
void DoorControlerBase::Complete(DoorStates state, bool instant) {
  moving_ = false;
  SetState(static_cast<std::int32_t>(state));
  Stop(movingAO, 0);
  // No knock after a restore: it has just silenced the level.
  if (!instant || (KnocksAtInstantStart() && !restoring_)) Play(stopAO, StopSound);
  MotionDust::Off(runningDust_);
  runningDust_.clear();
  feedback_.Answer();
}

// Does the part of Complete that an interrupted motion still needs. No state is published, there
// is no knock, and moving_ stays set.
void DoorControlerBase::CutShort() {
  MotionDust::Off(runningDust_);
  runningDust_.clear();
  feedback_.Answer();
}

void DoorControlerBase::SaveState() {
  TrackableBehaviour::SaveState();
  // In mid-motion this is the state the door is heading for.
  cpState = cpIgnore ? StartingState : currentState;
  _cpState = static_cast<std::int32_t>(cpState);
}

void DoorControlerBase::LoadState() {
  TrackableBehaviour::LoadState();
  Stop(movingAO, 0);
  CutShort();
  KillAllTweens();
  // Holds for the GoTo call only, which is enough because an instant motion completes before it
  // returns. moving_ is still set if a motion was interrupted, so a door half-way to Opened and
  // restored to Opened is not taken for one already there.
  restoring_ = true;
  GoTo(cpState, true);
  restoring_ = false;
}
