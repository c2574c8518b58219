#pragma once
// A jet elevator under "JatoBueiro" with a gate board ("Bloqueio") that
// closes over the manhole. Stop -1 shuts the jet down: the gate closes,
// the jet squeezes out and the cover falls back onto the gate. From a
// shut-down, the jet rises again with the gate opening when the cover lies
// on the gate, and only once the gate is open otherwise. It plays no
// sounds.
//
// Commands: "stop" names a stop (-1 included); else a hub package (a hub
// row value of -1) shuts it down; else "state" true goes to the last stop
// and false to rest; else, and for a null command, the next stop, wrapping
// (rest after a shut-down). A stop outside -1 to the last is a level-data
// error: logged, the command ignored.

#include <cstdint>
#include <vector>

#include "mechanisms/water/gush_elevator_base.hpp"

namespace engine {
class Sprite;
}

class GateGushElevatorControler : public GushElevatorBase {
 public:
  static constexpr std::int32_t kShutDown = -1;
  // The gate board is 127 wide and 32 high when shut.
  static constexpr float kBoardWidth = 127.0f;
  static constexpr float kBoardShut = 32.0f;
  // The cover falls onto the gate, at 1000 units/s².
  static constexpr float kFallAcceleration = 1000.0f;
  static constexpr float kGateTop = 10.0f;
  static constexpr float kGateDepth = -55.0f;
  // While the jet shuts down the cover only turns, at this share of its
  // speed.
  static constexpr float kSlowTurn = 0.6f;

  // --- level data -----------------------------------------------------------
  float GushDuration = 2;
  float GateDuration = 2;

  // --- parts ------------------------------------------------------------------
  engine::Ref<engine::Transform> gushElevator;
  engine::Ref<engine::Transform> movingGush;
  engine::Ref<engine::Transform> gush;
  engine::Ref<engine::Transform> gate;
  engine::Ref<engine::Transform> boardTiled;
  engine::Ref<engine::Sprite> boardTiledSprite;

  // --- run time ---------------------------------------------------------------
  bool isGateClosed = false;
  bool shakeSlowmo = false;
  bool isManholeOverGate = false;
  // Shut down: set by a shut-down, cleared once the jet rises again (or
  // the gate is open at rest). A reopening cut short before the jet rose
  // leaves it set.
  bool isGushDown = false;

  void OnStarted() override;
  void OnFrame() override;

  void Execute(const engine::ValueMapPtr& data) override;
  void GoTo(std::int32_t stopIndex, bool instant);
  // The gears and particles are not used.
  void GoToNext(bool instant, const std::vector<engine::Ref<engine::Transform>>& customGears = {},
                const std::vector<engine::Ref<engine::ParticleSystem>>& customMovementParticles = {});
  // Each returns the time at which it ends.
  double SetGateState(bool isClosed, bool instant);
  double ShutdownGush(bool instant);
  double SetGushHeight(std::int32_t stopIndex, bool instant, bool forceGushTurnOn);
  void Shake();

  void LoadState() override;

 private:
  float BoardHeight() const;
  // The fall of the cover onto the gate, `instant` or in free fall.
  double DropOntoGate(bool instant, const engine::CallbackPtr& onLanded);
};
