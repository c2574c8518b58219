#pragma once
// A crane claw on a rail of stops above the level. It drops, closes its four
// fingers on a crate, a character or a "Grabbable" object it touches, lifts
// it, travels and lets it go; it can also spawn copies of template objects
// ("ClawObject") into its grip, which gives it conveyor-like cycles: travel
// the stops in turn, take a new object at one end, drop it on the way.
// Switches and hubs drive it with packages whose "Action" names what to do;
// "@onComplete" is answered when the action is over, and every refusal
// answers it after 0.4 s with the error sound.
//
// Every motion is a tween timed by a speed: the trolley along the rail
// (category "MoveClawSupport"), the chain and body (category
// "MoveClawBody"), the fingers (category "RotateClaw"). The primitives
// return the time they end at and advance the caller's start value, so a
// sequence is planned by passing each end as the next delay.
//
// One rail plan runs at a time: a new one kills the legs of the running
// plan and answers its command. The trolley counts as moving from the
// plan's start to its last arrival; an action that waits for the arrival
// runs only then, and "DropObject" while moving is tested against the
// plan's destination.
//
// State is the index of the stop the trolley last arrived at. At a restore
// the claw lets motions already under way finish (they clear their flags
// and answer); what is at rest is put back at once: the body raised, the
// trolley at the saved stop. A waiting arrival action is dropped and
// answered, and a character in the grip is let go.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/sound_handle.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/triggers/trigger_acessor.hpp"
#include "tween/easing/ease.hpp"

namespace engine {
class Collider;
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

class Character;

class ClawController : public Assets::Scripts::Core::TrackableBehaviour, public Assets::Scripts::Core::ICommand {
 public:
  using Action = std::function<void()>;
  using EasePtr = std::shared_ptr<const Tweening::Ease>;

  static constexpr float kRailSpeed = 100;
  static constexpr float kBodySpeed = 100;
  static constexpr float kOpenAngle = 15;
  static constexpr float kRestAngle = 0;
  static constexpr float kClosedAngle = -15;
  static constexpr float kBackFingerRatio = 0.66667f;
  static constexpr double kRefusalDelay = 0.4;
  static constexpr double kSpawnPause = 0.1;
  static constexpr const char* kClawObjectName = "ClawObject";
  static constexpr const char* kRailCategory = "MoveClawSupport";
  static constexpr const char* kBodyCategory = "MoveClawBody";
  static constexpr const char* kFingersCategory = "RotateClaw";

  // --- level data --------------------------------------------------------------
  std::int32_t InitialStop = 0;
  bool SpawnAtStart = false;
  bool RandomSpawn = false;
  float SpawnClawRotation = 10;
  engine::Ref<engine::Transform> CustomStops;
  engine::Ref<engine::Transform> SpawnObjects;
  std::string DropSound;
  std::string DropStopSound;
  std::string MoveSound;
  std::string OpenClawSound;
  std::string CloseClawSound;
  std::string StopSound;
  std::string ErrorSound;

  // --- run time ----------------------------------------------------------------------
  std::vector<engine::Ref<engine::Transform>> stops;
  std::vector<engine::Ref<engine::GameObject>> objects;
  engine::Ref<engine::GameObject> grabbedObject;
  engine::Ref<engine::GameObject> lastGrabbedObject;
  std::int32_t currentStopIndex = 0;
  bool isDroppingToGrab = false;
  bool isClosingToGrab = false;
  bool isMoovingToStop = false;
  std::int32_t cpStop = 0;
  bool cpIgnore = false;

  // --- engine calls ---------------------------------------------------------------------
  void OnCreated() override;
  void OnDestroyed() override;

  // --- commands ---------------------------------------------------------------------------
  void Execute(const engine::ValueMapPtr& state) override;
  // `action` is empty when "Action" held something other than a text.
  void ExecuteAction(const std::optional<std::string>& action, const engine::ValueMapPtr& package,
                     const engine::CallbackPtr& callback);

  // --- motion primitives: each returns its end time and moves `start` to
  // the value it ends at -------------------------------------------------------------------
  // Speed NaN: at once.
  double MoveClawSupport(float& startX, int stop, double delay, float speed, EasePtr ease = nullptr,
                         Action onArrive = {});
  double GoTo(float& startX, int stop, bool instant, double delay, Action onArrive = {});
  double GoToNext(float& startX, bool instant, double delay, Action onArrive = {});
  double GoToPrevious(float& startX, bool instant, double delay, Action onArrive = {});
  double MoveClawBody(float& startLength, float length, double delay, float speed, EasePtr ease = nullptr,
                      Action onDone = {});
  double MoveClawBody(float length, double delay, float speed, Action onDone = {});
  double RotateClaw(float& startAngle, float angle, double delay, float speed, EasePtr ease = nullptr,
                    Action onDone = {});
  double RotateClaw(float angle, double delay, float speed, Action onDone = {});
  double OpenClaw(float& angle, double delay, Action onDone = {});
  double CloseClaw(float& angle, double delay, Action onDone = {});
  double ReleaseClaw(float& angle, double delay, Action onDone = {});
  double DropClaw(float& length, double delay, Action onDone = {});
  double RetractClaw(float& length, double delay, Action onDone = {});
  void RetractClawInstant();
  void Trace(const std::string&) {}

  // --- the grip ---------------------------------------------------------------------------
  void GrabObject(engine::GameObject& object);
  void ReleaseObject();
  void SpawnObject();
  // The object held, or null (forgotten once something else took it away).
  engine::GameObject* Held();

  // --- read back from the scene --------------------------------------------------------------
  float TrolleyX() const;
  float BodyLength() const;
  // The front right finger's local z minus 180.
  float FingerAngle() const;
  int StopCount() const { return static_cast<int>(stops.size()); }
  // The stop the running rail plan ends at (the current stop at rest).
  int DestinationStop() const { return isMoovingToStop ? railDestination_ : currentStopIndex; }
  // How many loose claw objects lie in the limit zone.
  int ObjectsInsideLimit();
  bool GrabSequenceRunning() const { return isDroppingToGrab || isClosingToGrab || isRetracting_; }
  // The claw's own generator (spawn choices, the shuffled bag).
  void Seed(std::uint64_t seed) { random_.seed(seed); }

  // --- checkpoints -------------------------------------------------------------------------------
  void SaveState() override;
  void LoadState() override;

 private:
  struct Fingers {
    engine::Ref<engine::Transform> frontLeft, backLeft, frontRight, backRight;
  };

  // --- set-up (claw_controller.cpp) ---
  void FindParts();
  void HookZones();
  void Setup();
  engine::Transform* StopAt(int index) const;
  bool ValidStop(int index) const { return index >= 0 && index < StopCount(); }
  static bool CheckColliderTag(const engine::Collider& other);

  // --- rail plans ---
  // Starts a new plan: the running one's legs are killed and its command
  // answered; `answer` is the new plan's.
  void BeginRailPlan(const engine::CallbackPtr& answer);
  // Adds a leg to the running plan.
  void AddLeg(int stop);
  void LegArrived(std::uint64_t plan, int stop, const Action& onArrive);
  // Answers the running plan's command (once).
  void AnswerRailPlan();
  // Runs the action on the plan's last arrival, or now when at rest.
  void WhenArrived(Action action, const engine::CallbackPtr& callback);

  // --- answers ---
  void Answer(const engine::CallbackPtr& callback);
  void Refuse(const engine::CallbackPtr& callback);

  // --- actions (claw_actions.cpp) ---
  void Move(bool forward, const engine::CallbackPtr& callback);
  // Refuses during a grab, answers a rail too short for cycles, else starts
  // the cycle's rail plan and its sound; whether the cycle goes on.
  bool StartCycle(const engine::CallbackPtr& callback);
  void ForwardCycle(const engine::CallbackPtr& callback, bool simple, double delay);
  void BackwardCycle(const engine::CallbackPtr& callback, bool simple, double delay);
  void DropAndCycle(const engine::CallbackPtr& callback);
  void DropToGrab(const engine::CallbackPtr& callback);
  void DropOrRelease(bool release, const engine::ValueMapPtr& package, const engine::CallbackPtr& callback);
  void Wiggle(double delay, const engine::CallbackPtr& callback);
  void Default(const engine::CallbackPtr& callback);
  void ArriveAfterMove();
  // --- the grab sequence ---
  void OnBodyTouched(engine::Collider& other);
  void OnFingersTouched(engine::Collider& other);
  void CloseToGrab();
  void Retract();
  void EndGrab();
  // A character walking into the grip or waiting in it.
  static bool InGrab(const Character& character);
  // --- the limit zone ---
  void OnLimitEnter(engine::Collider& other);
  void OnLimitExit(engine::Collider& other);

  void SetFingers(float angle);
  // One tween of a motion primitive: the member to its end value after the
  // delay, shaped by the ease, calling back when done (null: no call).
  void Tween(const engine::Value& target, const std::string& member, engine::Value to, double duration, double delay,
             const EasePtr& ease, const engine::CallbackPtr& done, const char* category);

  engine::Ref<engine::Transform> move_;
  engine::Ref<engine::Sprite> chain_;
  engine::Ref<engine::Transform> base_;
  engine::Ref<TriggerAcessor> bodyZone_;
  engine::Ref<TriggerAcessor> limitZone_;
  engine::Ref<TriggerAcessor> fingersZone_;
  Fingers fingers_;
  // A zone subscription: the zone, which of its events, the token.
  struct ZoneHook {
    engine::Ref<TriggerAcessor> zone;
    TriggerAcessor::TriggerExposerEventHandler TriggerAcessor::*event;
    engine::EventToken token;
  };
  std::vector<ZoneHook> zoneHooks_;

  engine::Ref<engine::Transform> grabbedParent_;
  std::vector<engine::Ref<engine::GameObject>> bag_;
  std::vector<engine::Ref<engine::GameObject>> insideLimit_;
  std::mt19937_64 random_;

  engine::CallbackPtr grabCallback_;
  engine::Ref<Character> grabTarget_;
  bool isRetracting_ = false;

  std::uint64_t railPlan_ = 0;
  int railLegs_ = 0;
  int railDestination_ = 0;
  engine::CallbackPtr railAnswer_;
  Action arrivalAction_;
  engine::CallbackPtr arrivalCallback_;

  engine::SoundHandle dropAO_, dropStopAO_, moveAO_, openClawAO_, closeClawAO_, stopAO_, errorAO_;
};
