#pragma once
// A weight scale: a plate with a dial and needle (Tall) or bars (Compact)
// that measures who stands on it. Its load is the OR of the Weights bits of
// the characters in its zone (Tuxa 1, Druv 2, Qub 4, FatQub 8; a group adds
// its members' bits), read against MaximumWeight (7: all three). When the
// load reaches the maximum the scale becomes active and commands its
// targets; when it drops below, it becomes inactive and commands them
// again, each time once its move is over (Duration seconds after the load
// changed; a change within that time replaces the move).
//
// The reading shows as the needle's angle (126 degrees empty, -126 full,
// held at 0.6 of its swing when two thirds are on without activating), the
// plate sinking by up to a fifth, the colour bar, the dial face going white,
// red, yellow, green, and a wobble of needle and glow while loaded. Its
// State is 1 while active, set with the move that activates.
//
// A restore shows the empty scale, even with characters on the plate (they
// count again when they re-enter); it keeps the saved activation and
// raises no StateChanged.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/sound_handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "game/model/weights.hpp"
#include "tween/tween.hpp"

class Character;
class TriggerActivator;

namespace engine {
class ParticleSystem;
class Sprite;
class Transform;
}  // namespace engine

class WeightScaleControler : public Assets::Scripts::Core::TrackableBehaviour {
 public:
  using Weights = Assets::Scripts::Model::Weights;
  using ICommand = Assets::Scripts::Core::ICommand;

  enum class WeightScaleType : std::int32_t {
    Tall = 0,     // dial and needle
    Compact = 1,  // bars
  };

  static constexpr float kDefaultDuration = 1.0f;
  static constexpr Weights kDefaultMaximumWeight = static_cast<Weights>(7);
  // The dial faces, white to green.
  static constexpr std::array<const char*, 4> kBackgroundSpriteNames{
      "Lab_BalancaMostradorBranco", "Lab_BalancaMostradorVermelho", "Lab_BalancaMostradorAmarelo",
      "Lab_BalancaMostradorVerde"};

  // --- level data -------------------------------------------------------------
  engine::Ref<engine::Transform> Target;
  std::vector<engine::Ref<engine::Transform>> Targets;
  // Seconds a move lasts; above 0 (a level asking for 0 or less gets 1).
  float Duration = kDefaultDuration;
  Weights MaximumWeight = kDefaultMaximumWeight;
  WeightScaleType type = WeightScaleType::Tall;
  std::string ActivateSound = "ManivelaPosicao";

  // --- parts and run time -----------------------------------------------------
  engine::SoundHandle activateAO;
  std::vector<engine::Ref<ICommand>> commands;
  engine::Ref<engine::Transform> agulha;  // the needle
  engine::Ref<engine::Transform> prato;   // the plate
  engine::Ref<engine::Transform> bar;
  engine::Ref<engine::Transform> colorBar;
  std::vector<engine::Ref<engine::Transform>> gears;
  engine::Ref<engine::Transform> fundo;  // the dial
  engine::Ref<engine::Sprite> colorBarSprite;
  engine::Ref<engine::Sprite> barSprite;
  engine::Ref<engine::Sprite> pratoSprite;
  engine::Ref<engine::Sprite> backgroundSprite;  // the dial face
  engine::Vector3 pratoInitialPosition{};
  engine::Vector3 pratoInitialScale{1, 1, 1};
  engine::Vector3 colorBarInitialScale{1, 1, 1};
  engine::Vector3 barInitialScale{1, 1, 1};
  engine::Vector3 fundoScale{1, 1, 1};
  std::vector<engine::Ref<engine::ParticleSystem>> movementParticles;
  // The wobble: the newest needle and glow tweens (each restarts itself).
  Tweening::TweenPtr loopTween;
  Tweening::TweenPtr brightTween;
  float rotation0 = 126;
  float rotation100 = -126;
  float maxCompression = 0.2f;
  float lowerLimit = 0.33f;
  float upperLimit = 0.66f;
  std::int32_t backgroundSpriteIdIndex = 0;
  std::array<std::int32_t, 4> backgroundSpriteIds{-1, -1, -1, -1};
  double brightTweenTime = 0;
  bool isTweening = false;
  bool isActive = false;
  Weights currentWeight = static_cast<Weights>(0);
  engine::Ref<TriggerActivator> triggerActivator;

  // --- engine calls --------------------------------------------------------------
  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

  // --- the scale -----------------------------------------------------------------
  // The zone's arrivals and departures.
  void AddWeight(Character& character);
  void RemoveWeight(Character& character);
  // Moves to show `weight`; `instant` at once, silently and sending nothing.
  void GoTo(Weights weight, bool instant);
  // "@ignoreCheckpoint" = true.
  engine::ValueMapPtr CreateCommandPackage() const;
  void StartLoopAnimation(bool isReverse);
  void StopLoopAnimation();
  // `angle` plus 360 when `referenceAngle` lies above 180 up to 360.
  static float FixAngle(float angle, float referenceAngle);

  // Saves the activation, which is what the restore brings back.
  void SaveState() override;
  void LoadState() override;

 private:
  // The ratio of a load to the maximum, and the same held to 0..1.
  float Ratio(Weights weight) const;
  // The dial's, plate's and bars' tweens towards the clamped ratio `c`
  // over `duration` (0: applied at once).
  void ShowLoad(float c, bool willActivate, double duration, bool reverse, bool loaded);
  void FinishMove(bool willActivate, bool executeCommand, bool instant);
  void ColourUpdate();
  void ShowBackground(std::int32_t index);
  void LoopNeedle(float step, double seconds, float a);
  void LoopGlow(double inc, double seconds, float a);

  // The needle's share of its swing during this move (0.6 or 1).
  float needleFactor_ = 1;
};
