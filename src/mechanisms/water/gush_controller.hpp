#pragma once
// A falling jet of water between "StartPoint" and "EndPoint" that a switch
// turns on and off. Turning it on plays ActivatedSonud and lets the water
// ("JatoAguaDesce") fall from the start to the end point in 0.5 s; then
// the jet's splashes run and its box collider, spanning the two points,
// is enabled. Turning it off disables the collider at once and lets the
// water run out. The state (Off 0, On 1) is published at once.
//
// Commands: a hub row names the state ("stop" 0 off, 1 on, -1 no say);
// else "state" turns it on or off (on again replays the fall); else, and
// for a null command, it toggles. "instant" (true) skips the animation.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/sound_handle.hpp"
#include "engine/core/ref.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"

namespace engine {
class BoxCollider;
class ParticleSystem;
class Transform;
}  // namespace engine

class GushController : public Assets::Scripts::Core::TrackableBehaviour, public Assets::Scripts::Core::ICommand {
 public:
  enum class GushSates : std::int32_t { Off = 0, On = 1 };

  static constexpr double kFallSeconds = 0.5;
  static constexpr double kRunOutSeconds = 0.1;
  static constexpr float kSoundFade = 0.5f;

  // --- level data -----------------------------------------------------------
  GushSates StartingState = GushSates::Off;
  std::string ActivatedSonud;

  // --- parts and run time -------------------------------------------------------
  engine::SoundHandle activatedAO;
  engine::Ref<engine::Transform> gush;
  engine::Ref<engine::Transform> startPoint;
  engine::Ref<engine::Transform> endPoint;
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<engine::ParticleSystem> gushParticle;
  std::vector<engine::Ref<engine::ParticleSystem>> gushChildrenParticles;
  GushSates currentSate = GushSates::Off;
  GushSates cpState = GushSates::Off;
  bool cpIgnore = false;

  void OnStarted() override;

  void Execute(const engine::ValueMapPtr& data) override;
  void GoTo(bool state, bool instant);
  void GoToNext(bool instant);
  // Each cancels what the other left pending, so a quick off-on (or
  // on-off) ends in the state asked for last.
  void TurnOn(bool instant);
  void TurnOff(bool instant);

  void SaveState() override;
  // The saved state at once (turning on plays the sound again); raises no
  // StateChanged.
  void LoadState() override;

  static bool IsOn(GushSates s) { return s == GushSates::On; }

 private:
  void Publish(GushSates state);
  void SetCollider(bool on);

  bool restoring_ = false;
};
