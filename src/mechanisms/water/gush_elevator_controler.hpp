#pragma once
// A jet rising from a manhole that carries the manhole cover, with
// whatever stands on it, up to one of its stops. GushSound plays while the
// jet moves and GushPianoSound when it has reached a stop above rest. A
// zone tagged "DisableGush" that the jet's collider reaches sends it back
// to rest and makes it ignore every command (until a checkpoint from
// before is restored). With UngroupOnExecute, grouped characters riding
// it split when it sets off.
//
// Commands: "stop" names a stop; else "state" true goes to the last stop,
// false to rest; else, and for a null command, the next stop, wrapping. A
// stop outside the list is a level-data error: logged, the command
// ignored. A command to the stop it stands at does nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/sound_handle.hpp"
#include "mechanisms/water/gush_elevator_base.hpp"

class GushElevatorControler : public GushElevatorBase {
 public:
  static constexpr const char* kDisableTag = "DisableGush";

  // --- level data -----------------------------------------------------------
  std::string GushSound;
  std::string GushPianoSound;
  bool UngroupOnExecute = false;
  float Duration = 2;

  // --- run time ---------------------------------------------------------------
  bool isDisabled = false;
  bool cpIsDisabled = false;
  engine::SoundHandle gushAO;
  engine::SoundHandle gushPianoAO;

  void OnStarted() override;
  void OnFrame() override;
  void OnZoneEnter(engine::Collider& other) override;

  void Execute(const engine::ValueMapPtr& data) override;
  // The gears and particles are not used.
  void GoTo(std::int32_t stopIndex, bool instant, const std::vector<engine::Ref<engine::Transform>>& customGears = {},
            const std::vector<engine::Ref<engine::ParticleSystem>>& customMovementParticles = {});
  void GoToNext(bool instant, const std::vector<engine::Ref<engine::Transform>>& customGears = {},
                const std::vector<engine::Ref<engine::ParticleSystem>>& customMovementParticles = {});
  void Shake();

  // The stop the restore applies, and whether the jet was shut down for
  // good.
  void SaveState() override;
  void LoadState() override;
};
