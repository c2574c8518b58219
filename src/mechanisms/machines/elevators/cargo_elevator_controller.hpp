#pragma once
// The cargo lift: its platform ("Plataforma") rises through a shaft grille
// ("Grade") to the next of its stops (the children of "Stops", by name) on
// every command package, whatever its "Action"; a null command does
// nothing. `State` is the stop index, and -1 while the platform moves.
//
// The chain rattles until 85 % of the way, when the arrival knock sounds
// and the command's "@onComplete" is answered, before the platform has
// fully settled. A motion that interrupts another knocks and takes the
// in-out bounce. Each command is answered once: at that knock, when a
// later command or a restore cuts the motion short first, or at once when
// nothing moves (a lift with one stop, or none).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/sound_handle.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/machines/doors/motion_feedback.hpp"
#include "mechanisms/machines/doors/tween_utils.hpp"

namespace engine {
class BoxCollider;
class Sprite;
class Transform;
}  // namespace engine

class CargoElevatorController : public Assets::Scripts::Core::TrackableBehaviour,
                                public Assets::Scripts::Core::ICommand {
 public:
  using EasePtr = Assets::Scripts::Utils::TweenUtils::EasePtr;

  static constexpr std::int32_t kMoving = -1;
  // Of the motion: the knock and the answer at 85 % of it.
  static constexpr double kStopSoundAt = 0.85;
  // The platform's ends reach this far past the centre piece.
  static constexpr float kEndReach = 53;

  // --- level data ---------------------------------------------------------------
  std::int32_t InitialStop = 0;
  float movementLenght = 2;
  std::string MovingSound = "Corrente";
  std::string StopSound = "Batida";

  // --- parts and run time -------------------------------------------------------
  engine::Ref<engine::Sprite> grille;  // "Grade"
  engine::Ref<engine::Transform> platform;  // "Plataforma"
  engine::Ref<engine::Sprite> topGrille;  // "Plataforma/GradeTopo"
  engine::Ref<engine::Transform> platformTop;  // "Plataforma/Topo"
  engine::Ref<engine::Sprite> platformMiddle;  // "Topo/PlatMeio"
  engine::Ref<engine::Transform> platformLeft;  // "Topo/PlatEsquerda"
  engine::Ref<engine::Transform> platformRight;  // "Topo/PlatDireita"
  engine::Ref<engine::Sprite> groundHole;  // "BuracoChao"
  engine::Ref<engine::Sprite> groundHoleFront;  // "BuracoChaoFrente"
  std::vector<engine::Ref<engine::Transform>> stops;
  std::int32_t currentStopIndex = 0;
  bool isTweening = false;
  std::int32_t cpStopIndex = 0;
  bool cpIgnore = false;
  engine::SoundHandle movingAO;
  engine::SoundHandle stopAO;

  // CustomBounceOut (0.85, 1, 1, 0.026, 0, 0).
  static EasePtr easeOut();
  // CustomBounceInOut (0, 0, 0.25, 0, 0, 0.026).
  static EasePtr easeInOut();

  void GoTo(std::int32_t stop, bool instant, const engine::CallbackPtr& onComplete);
  void GoToNext(bool instant, const engine::CallbackPtr& onComplete);
  void ExecuteAction(const std::string& action, const engine::CallbackPtr& onComplete);
  void Cycle(const engine::CallbackPtr& onComplete) { GoToNext(false, onComplete); }
  void Default(const engine::CallbackPtr& onComplete) { GoToNext(false, onComplete); }
  void Execute(const engine::ValueMapPtr& state) override;

  void OnCreated() override;
  // Lays the lift out and puts it at its initial stop.
  void Setup();
  void SaveState() override;
  void LoadState() override;

 private:
  // InitialStop, clamped into the stops.
  std::int32_t InitialStopIndex() const;
  void Arrive(std::int32_t stop);

  MotionFeedback feedback_;
};
