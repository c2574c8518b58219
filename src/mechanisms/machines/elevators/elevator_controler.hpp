#pragma once
// The chain elevator: its platform "Base" hangs from chains ("Corrente...")
// over pulleys ("Roldana") and travels between its stops: "Min" (index 0,
// the upper stop), the level's CustomStops in order, and "Max" (the last
// index, the lower stop). A package's "stop" names a stop; without one its
// "state" goes to "Max" (true) or "Min" (false); without either (or a null
// command) it steps on to the next stop, wrapping round.
//
// A motion from rest eases out with a bounce; one that interrupts another
// knocks and takes the in-out bounce from wherever the platform is. The
// chain rattles until 70 % of the way, when the arrival knock sounds.
// Characters riding it are parented under the platform (they stand on a
// "MovingPlatform"); with UngroupOnExecute a grouped form riding it splits
// as it sets off. `State` is the stop index, published on arrival.
//
// A stop index outside the stops is a level-data error: logged with the
// elevator, the command is ignored and answered at once. Each command's
// "@onComplete" is answered once: on arrival, when a later command or a
// restore cuts the motion short, or at once when it moves nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/sound_handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/machines/doors/motion_dust.hpp"
#include "mechanisms/machines/doors/motion_feedback.hpp"
#include "mechanisms/machines/doors/tween_utils.hpp"

namespace engine {
class Sprite;
class SpriteAnimator;
class Transform;
}  // namespace engine

class ElevatorControler : public Assets::Scripts::Core::TrackableBehaviour, public Assets::Scripts::Core::ICommand {
 public:
  enum class ElevatorStops : std::int32_t { Upper = 0, Lower = 1, Custom = 2 };

  // Declared with the elevator for level tools; nothing reads it.
  struct ElevatorStop {
    std::int32_t order = 0;
    engine::Vector3 position;
  };

  using Gears = Assets::Scripts::Utils::TweenUtils::Gears;
  using Particles = MotionDust::Systems;
  using EasePtr = Assets::Scripts::Utils::TweenUtils::EasePtr;

  // Of the motion: the knock at 70 % of it.
  static constexpr double kStopSoundAt = 0.7;

  // --- level data ---------------------------------------------------------------
  ElevatorStops StartingStop = ElevatorStops::Upper;
  std::vector<engine::Ref<engine::Transform>> CustomStops;
  std::int32_t CustomStartingStop = 0;
  bool UngroupOnExecute = false;
  float Duration = 2;
  std::string MovingSound = "Corrente";
  std::string StopSound = "Batida";
  std::string InterruptSound = "Batida";

  // --- parts and run time -------------------------------------------------------
  engine::Ref<engine::Transform> platform;  // "Base"
  engine::Ref<engine::Transform> upperStop;  // "Min"
  engine::Ref<engine::Transform> lowerStop;  // "Max"
  std::vector<engine::Ref<engine::Sprite>> chains;
  std::vector<engine::Ref<engine::SpriteAnimator>> pulleys;
  std::vector<engine::Ref<engine::Transform>> stops;
  std::int32_t CurrentStopIndex = 0;
  std::int32_t startingStopIndex = 0;
  bool isTweening = false;
  std::int32_t cpStopIndex = 0;
  bool cpIgnore = false;
  engine::SoundHandle movingAO;
  engine::SoundHandle stopAO;
  engine::SoundHandle interruptAO;

  // CustomBounceOut (0.7, 0.85, 1, 0.1, 0.026, 0): a motion from rest.
  static EasePtr easeOut();
  // CustomBounceInOut (0, 0.15, 0.3, 0, 0.026, 0.1): a motion that
  // interrupts another.
  static EasePtr easeInOut();

  void GoTo(std::int32_t index, bool instant, const Gears& extraGears = {}, const Particles& extraParticles = {},
            const engine::CallbackPtr& onComplete = nullptr);
  void GoToNext(bool instant, const Gears& extraGears = {}, const Particles& extraParticles = {},
                const engine::CallbackPtr& onComplete = nullptr);
  void Execute(const engine::ValueMapPtr& data) override;

  void OnStarted() override;
  // The starting stop while the last command ignored checkpoints, else the
  // stop last commanded, into both slots.
  void SaveState() override;
  void LoadState() override;

 private:
  // The stop the level data starts at, clamped into the stops.
  std::int32_t StartingStopIndex() const;
  void CutShort();
  void Arrive(std::int32_t index);

  MotionFeedback feedback_;
  Particles runningParticles_;
};
