#pragma once
// A baggage conveyor: a belt that runs left or right at a speed it reaches
// gradually, shows a red lamp while it runs (green once it has stopped),
// scrolls its arrows and turns its screw, and pushes whatever stands on it
// (IForceApplier). "SwitchDirection" reverses it, "SwitchActive" switches it
// on or off; a waiting "@onComplete" is answered once the belt has settled.
//
// `Invert` mirrors the whole conveyor: its layout, and the push, so that an
// inverted belt running Left pushes right. The belt's own speed
// (CurrentSpeed) ramps towards direction x Speed; the push (Force, and
// every ForceChanged) is that speed mirrored, and 0 while the belt is off.
// ForceChanged is raised whenever the push changes, never with a ramp the
// belt does not apply. State is the sign of the push once settled (0 when
// stopped).
//
// The ramp closes `Acceleration` of the gap every 1/60 s of game time, so
// it stands still while the game is paused.
//
// A checkpoint keeps the switch position and direction; a restore puts the
// belt at once at the settled speed of the saved state, answers a waiting
// switch and silences the belt.

#include <cstdint>
#include <string>

#include "engine/audio/sound_handle.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "game/core/i_command.hpp"
#include "game/core/i_force_applier.hpp"
#include "game/core/trackable_behaviour.hpp"

namespace engine {
class BoxCollider;
class Sprite;
class Transform;
}  // namespace engine

class BaggageCarouselController : public Assets::Scripts::Core::TrackableBehaviour,
                                  public Assets::Scripts::Core::ICommand,
                                  public Assets::Scripts::Core::IForceApplier {
 public:
  enum class CarouselDirection : std::int32_t { Left = -1, Right = 1 };

  // Within this of its target the belt counts as settled.
  static constexpr float kSettleGap = 3.0f;
  // The ramp and the screw are stepped as if at this many frames a second.
  static constexpr double kStepRate = 60.0;
  static constexpr float kScrewDegreesPerUnit = -0.15f;
  static constexpr float kMovingSoundFade = 0.3f;

  // --- level data --------------------------------------------------------------
  bool IsActive = true;
  bool Invert = false;
  float Speed = 50;
  float Acceleration = 0.05f;
  CarouselDirection InitialDirection = CarouselDirection::Left;
  std::string MovingSound = "Esteira";
  std::string StoppingSound = "EsteiraFadeOut";

  // --- run time --------------------------------------------------------------------
  float trackSpriteWidth = 0;
  float trackWidth = 0;
  float trackHeight = 0;
  float trackOffset = 0;
  float direction = -1;
  float currentSpeed = 0;
  bool cpActive = true;
  float cpDirection = -1;
  float cpCurrSpeed = 0;
  bool cpIgnore = false;
  bool needCallback = false;

  // --- engine calls -------------------------------------------------------------------
  void OnCreated() override;
  void OnFrame() override;

  // --- commands ------------------------------------------------------------------------
  // A package: "@ignoreCheckpoint", "@onComplete" and "Action"
  // ("SwitchDirection" or "SwitchActive"). Anything else does nothing (a
  // package's callback is answered at once).
  void Execute(const engine::ValueMapPtr& state) override;
  void ExecuteAction(const std::string& action, const engine::CallbackPtr& callback);
  void SwitchDirection(const engine::CallbackPtr& callback);
  void SwitchActive(const engine::CallbackPtr& callback);
  // Instant: the belt settles at once and the callback is answered at once;
  // otherwise it ramps and the callback waits for the belt to settle.
  void SetActive(bool active, bool instant, const engine::CallbackPtr& callback);
  void SetDirection(float dir, bool instant, const engine::CallbackPtr& callback);

  // --- properties ------------------------------------------------------------------------
  // The belt's own signed speed.
  float CurrentSpeed() const { return currentSpeed; }
  void SetCurrentSpeed(float value);
  // -1 when inverted, else 1.
  float Mirror() const { return Invert ? -1.0f : 1.0f; }
  float Force() const override;
  ForceChangedHandler& ForceChanged() override { return forceChanged_; }
  engine::Vector3 TrackPosition() const;
  float TrackWidth() const;

  // --- checkpoints --------------------------------------------------------------------------
  void SaveState() override;
  void LoadState() override;

 private:
  void FindParts();
  void Layout();
  // The speed the belt settles at for its direction and switch.
  float SettledSpeed() const;
  int SettledState() const;
  // Raises ForceChanged when the push differs from the last one raised.
  void PublishForce();
  // Keeps the callback until the belt settles; a callback still waiting is
  // answered first (its motion is replaced).
  void KeepPending(const engine::CallbackPtr& callback);
  void AnswerPending();
  void Settle();
  // Puts the belt at its settled speed and state now, then answers.
  void SettleNow(const engine::CallbackPtr& callback);
  void ShowLamp();

  ForceChangedHandler forceChanged_;
  float publishedForce_ = 0;
  bool initialActive_ = true;
  engine::CallbackPtr pending_;
  engine::SoundHandle movingAO_;
  engine::SoundHandle stoppingAO_;

  engine::Ref<engine::Sprite> trackBase_;
  engine::Ref<engine::Sprite> track_;
  engine::Ref<engine::Transform> device_;
  engine::Ref<engine::Sprite> lamp_;
  engine::Ref<engine::Transform> screw_;
  engine::Ref<engine::Transform> rampUp_;
  engine::Ref<engine::Transform> rampDown_;
  int redLampId_ = -1;
  int greenLampId_ = -1;
};
