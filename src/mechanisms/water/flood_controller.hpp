#pragma once
// A room that fills with water: the water body ("Agua") and its front
// sprite rise or sink to one of the stops under "Stops" (only their local
// y is used) over Duration seconds. A water tank elsewhere in the level
// can drain as the room fills. With UseGush the flood is fed by a jet
// ("Jato"): the jet first falls from its outlet onto the water at the stop
// it stands at, then follows the surface while the water moves, and stops
// when the move ends; the valve that drives the flood shakes while the
// water moves.
//
// The flood's state is its stop index, published when a move ends (at
// once for an instant move: start-up and checkpoint restores). Commands:
// "stop" names a stop; else "state" true goes to the last stop and false
// to stop 0; else (and for a null command) the next stop, wrapping. A stop
// outside the list is a level-data error: logged, the command ignored. A
// command to the stop the flood is at (or moving to) does nothing.

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/water/gush_renderers.hpp"

namespace engine {
class ParticleSystem;
class Sprite;
class Transform;
}  // namespace engine

class SwitchControllerBase;

class FloodController : public Assets::Scripts::Core::TrackableBehaviour, public Assets::Scripts::Core::ICommand {
 public:
  // The jet falls at 1000 units/s²; the foam shows 0.2 s before it lands.
  static constexpr float kFallAcceleration = 1000.0f;
  static constexpr double kFoamLead = 0.2;
  // The jet's column is 20 units long per unit of its shadows' y scale.
  static constexpr float kShadowUnit = 20.0f;
  // The tank's level sprite: 50 wide, 50 high when full.
  static constexpr float kTankSize = 50.0f;

  // --- level data -----------------------------------------------------------
  float Duration = 2;
  bool UseGush = false;
  engine::Ref<engine::Transform> WaterTank;
  engine::Ref<engine::Transform> Switch;
  std::int32_t StartingStop = 0;

  // --- parts ------------------------------------------------------------------
  engine::Ref<engine::Sprite> waterTankLevelSprite;
  engine::Ref<engine::Transform> water;
  std::vector<engine::Ref<engine::Transform>> stops;
  engine::Ref<engine::Transform> platformContactPoint;
  engine::Ref<engine::Transform> gushElevator;
  engine::Ref<engine::Transform> elevatorBase;
  engine::Ref<engine::Transform> gush;
  std::vector<engine::Ref<engine::Transform>> gushShadows;
  engine::Ref<engine::ParticleSystem> risingGush;
  engine::Ref<engine::ParticleSystem> fallingGush;
  engine::Ref<engine::ParticleSystem> topGush;
  engine::Ref<engine::Sprite> fillingWaterSprite;
  engine::Ref<SwitchControllerBase> switchController;

  // --- run time ---------------------------------------------------------------
  bool isTweening = false;
  std::int32_t CurrentStop = 0;
  std::int32_t cpStop = 0;
  bool cpIgnore = false;
  GushRenderers gushRenderers;
  float gushProgress = 0;

  void OnStarted() override;

  void Execute(const engine::ValueMapPtr& data) override;
  // A move to the stop; `instant` applies it at once and publishes the
  // state at once.
  void GoTo(std::int32_t stopIndex, bool instant);
  // The next stop, wrapping. The gears and particles are not used.
  void GoToNext(bool instant, const std::vector<engine::Ref<engine::Transform>>& customGears = {},
                const std::vector<engine::Ref<engine::ParticleSystem>>& customMovementParticles = {});

  // Saves the stop the restore will apply (the starting stop after a
  // command that ignores checkpoints) as the checkpoint state too.
  void SaveState() override;
  // The water jumps to the saved stop; the jet stands still at it, its
  // particles stopped, and the valve no longer shakes. Raises no
  // StateChanged.
  void LoadState() override;

  // The steps of a fed move; each returns the time at which it ends.
  double TurnGushOn(std::int32_t stopIndex);
  double SetGushLevel(std::int32_t stopIndex, double delay);
  void SetWaterLevel(std::int32_t stopIndex, double delay, bool instant);
  void TurnGushOff(std::int32_t stopIndex, double delay);

  std::int32_t StopCount() const { return static_cast<std::int32_t>(stops.size()); }

 private:
  void FindParts();
  void CheckLevelData();
  // The index brought into the stop range (0 without stops).
  std::int32_t Clamped(std::int32_t stopIndex) const;
  float StopY(std::int32_t stopIndex) const;
  // Where the jet meets the water at the stop, seen from the jet's outlet.
  engine::Vector3 JetTarget(std::int32_t stopIndex) const;
  void Publish(std::int32_t stop);
  // The jet as a finished move leaves it, at once.
  void SettleJet(std::int32_t stopIndex);
  void SetValveShake(bool on);

  // The highest stop's local y, the tank's full-to-empty range; the tank
  // is left alone when it is at or below 0.
  float tankTop_ = 0;
  bool tankUsable_ = false;
  bool restoring_ = false;
};
