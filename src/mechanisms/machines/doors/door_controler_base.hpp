#pragma once
// What the stone door and the sliding door share: two states, a timed
// motion that any command toggles (from the last commanded state, so a
// command during a motion reverses it from wherever the parts are), gears
// and dust while it moves, a moving sound and a knock at the end, and the
// checkpoint.
//
// A motion is a timer tween on the door carrying the dust and the ending,
// beside the tweens of the moving parts and the gears. An instant motion
// (start-up, checkpoint restore) applies everything before the call
// returns, with no moving sound, no dust and no gear turn. `State` is
// published when a motion completes.
//
// A motion cut short (by the next command or by a restore) switches its
// dust off and answers its "@onComplete"; a command that moves nothing
// answers at once.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/sound_handle.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/machines/doors/motion_dust.hpp"
#include "mechanisms/machines/doors/motion_feedback.hpp"
#include "mechanisms/machines/doors/tween_utils.hpp"

namespace engine {
class Transform;
}

class DoorControlerBase : public Assets::Scripts::Core::TrackableBehaviour, public Assets::Scripts::Core::ICommand {
 public:
  enum class DoorStates : std::int32_t { Closed = 0, Opened = 1 };

  using Gears = Assets::Scripts::Utils::TweenUtils::Gears;
  using Particles = MotionDust::Systems;

  // --- level data ---------------------------------------------------------------
  DoorStates StartingState = DoorStates::Closed;
  float Duration = 2;
  std::string MovingSound = "PortaPedra";
  std::string StopSound = "Batida";

  // --- run time -----------------------------------------------------------------
  Gears gears;
  Particles movementParticles;
  DoorStates currentState = DoorStates::Closed;
  DoorStates cpState = DoorStates::Closed;
  bool cpIgnore = false;
  engine::SoundHandle movingAO;
  engine::SoundHandle stopAO;

  static DoorStates Other(DoorStates s) { return s == DoorStates::Opened ? DoorStates::Closed : DoorStates::Opened; }

  // The motion to `state`; `onComplete` is answered when it is over.
  void GoTo(DoorStates state, bool instant, const Gears& extraGears = {}, const Particles& extraParticles = {},
            const engine::CallbackPtr& onComplete = nullptr);
  void GoToNext(bool instant, const Gears& extraGears = {}, const Particles& extraParticles = {},
                const engine::CallbackPtr& onComplete = nullptr);
  // Any command toggles; a package sets "@ignoreCheckpoint" and may add
  // "Gears", "Particles" and "@onComplete". "state" is not read.
  void Execute(const engine::ValueMapPtr& data) override;

  // True from the start of a motion until it completes (also while a
  // motion cut short by a restore has left the parts half-way).
  bool IsMoving() const { return moving_; }

  void OnStarted() override;
  // The starting state while the last command ignored checkpoints, else
  // the last commanded state, into both slots (the restore announces what
  // it applies).
  void SaveState() override;
  // Silences the door, cuts its motion short and snaps to the saved state.
  void LoadState() override;

 protected:
  // The kind's children, gears and dust.
  virtual void FindParts() = 0;
  // Whether a motion to `state` would change nothing.
  virtual bool IsAlreadyAt(DoorStates state) const = 0;
  // Called as a motion starts, before the parts move.
  virtual void BeginMotion(DoorStates /*state*/) {}
  // Tweens the moving parts to their places for `state`.
  virtual void MoveParts(DoorStates state, double duration) = 0;
  // Whether an instant motion at start-up ends with the knock.
  virtual bool KnocksAtInstantStart() const = 0;
  virtual const Assets::Scripts::Utils::TweenUtils::EasePtr& MotionEase() const = 0;

 private:
  // The running motion's end: dust off, its command answered.
  void CutShort();
  void Complete(DoorStates state, bool instant);

  MotionFeedback feedback_;
  Particles runningDust_;
  bool moving_ = false;
  bool restoring_ = false;
};
