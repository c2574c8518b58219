// The claw's actions: moves and cycles, the drop to grab with its three
// zones, dropping and releasing at a stop, the wiggle and the default bob.

#include <utility>

#include "characters/character.hpp"
#include "characters/states/character_walking.hpp"
#include "characters/states/state_kinds.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/machines/claw/claw_controller.hpp"
#include "mechanisms/machines/doors/mechanism_package.hpp"

namespace CS = Assets::Scripts::Model::Characters::CharacterStates;

// --- commands -----------------------------------------------------------------------------

void ClawController::Execute(const engine::ValueMapPtr& state) {
  if (!state) return;
  // Set anew by every command with a package, so the choice of one command does not last into the
  // next. A null command returns above and leaves it as it was.
  cpIgnore = MechanismPackage::IgnoreCheckpoint(state, *this);
  // No "Action" is the wiggle; one that is not a text is no action at all.
  std::optional<std::string> action = std::string(CommandPackageKeys::DefaultAction);
  if (const engine::Value* v = state->Find(CommandPackageKeys::Action)) {
    const std::string* text = v->TryGet<std::string>();
    action = text ? std::optional<std::string>(*text) : std::nullopt;
  }
  ExecuteAction(action, state, MechanismPackage::OnComplete(state));
}

void ClawController::ExecuteAction(const std::optional<std::string>& action, const engine::ValueMapPtr& package,
                                   const engine::CallbackPtr& callback) {
  // A missing text becomes an empty name, which matches no branch and ends in Default, as an
  // unknown name does.
  const std::string name = action.value_or(std::string());
  if (name == "MoveNext") {
    Move(true, callback);
  } else if (name == "MovePrevious") {
    Move(false, callback);
  } else if (name == "MoveNextCycle") {
    ForwardCycle(callback, false, 0);
  } else if (name == "MoveNextSimpleCycle") {
    ForwardCycle(callback, true, 0);
  } else if (name == "MovePreviousCycle") {
    BackwardCycle(callback, false, 0);
  } else if (name == "MovePreviousSimpleCycle") {
    BackwardCycle(callback, true, 0);
  } else if (name == "DropAndCycle") {
    DropAndCycle(callback);
  } else if (name == "Grab") {
    DropToGrab(callback);
  } else if (name == "DropObject") {
    DropOrRelease(false, package, callback);
  } else if (name == "ReleaseClaw") {
    DropOrRelease(true, package, callback);
  } else if (name == "Spawn") {
    // Spawning takes no time, so the callback is answered at once unless a grab is under way.
    if (GrabSequenceRunning()) return Refuse(callback);
    SpawnObject();
    Answer(callback);
  } else if (action && name == CommandPackageKeys::DefaultAction) {
    Wiggle(0, callback);
  } else if (name == "None") {
    Answer(callback);
  } else {
    Default(callback);
  }
}

// --- moves and cycles --------------------------------------------------------------------------

void ClawController::ArriveAfterMove() {
  // The common last step of Move and both cycles: it ends the travel sound and then answers the
  // plan that BeginRailPlan opened with the callback.
  Stop(moveAO_, 0);
  Play(stopAO_, StopSound);
  AnswerRailPlan();
}

void ClawController::Move(bool forward, const engine::CallbackPtr& callback) {
  // Tests the two flags and not GrabSequenceRunning, so isRetracting_ alone does not refuse a
  // move.
  if (isDroppingToGrab || isClosingToGrab) return Refuse(callback);
  if (stops.empty()) return Answer(callback);
  BeginRailPlan(callback);
  Play(moveAO_, MoveSound);
  float x = TrolleyX();
  Action arrive = [this] { ArriveAfterMove(); };
  if (forward)
    GoToNext(x, false, 0, arrive);
  else
    GoToPrevious(x, false, 0, arrive);
}

// On false the callback has already been dealt with and the caller just returns. On true the rail
// plan is open and the travel sound plays, so the caller's last leg must end in ArriveAfterMove.
bool ClawController::StartCycle(const engine::CallbackPtr& callback) {
  if (isDroppingToGrab || isClosingToGrab) {
    Refuse(callback);
    return false;
  }
  // With one stop, ForwardCycle would head for stop 1 and BackwardCycle for stop -1.
  if (StopCount() < 2) {
    engine::log::Error("ClawController '{}': a cycle needs two stops or more", gameObject().Path());
    Answer(callback);
    return false;
  }
  BeginRailPlan(callback);
  Play(moveAO_, MoveSound);
  return true;
}

void ClawController::ForwardCycle(const engine::CallbackPtr& callback, bool simple, double delay) {
  if (!StartCycle(callback)) return;
  const int n = StopCount();
  const int c = currentStopIndex;
  float x = TrolleyX();
  double d = delay;
  // With 4 stops, a simple cycle from stop 2 travels to 3, wraps to 0 and ends at 1, while a plain
  // one from stop 2 ends at 3. Each GoTo returns the time at which the next leg may start, so d
  // adds up along the way.
  const bool wrapAfterTravel = simple && c >= n - 2;
  if (wrapAfterTravel) d = GoTo(x, n - 1, false, d);
  int target = c + 1;
  if (c == n - 1 || wrapAfterTravel) {
    d = GoTo(x, 0, true, d, [this] { SpawnObject(); });
    d += kSpawnPause;
    target = 1;
  }
  // Starting at stop 0 there is no arrival to hang the spawn on, so it is a delayed call. The rail
  // category lets it be cancelled together with the rail's motion.
  if (c == 0) {
    DelayedCall(d, [this](const engine::Value&) { SpawnObject(); }, {}, false, kRailCategory);
    d += kSpawnPause;
  }
  GoTo(x, target, false, d, [this] { ArriveAfterMove(); });
}

void ClawController::BackwardCycle(const engine::CallbackPtr& callback, bool simple, double delay) {
  if (!StartCycle(callback)) return;
  const int n = StopCount();
  const int c = currentStopIndex;
  float x = TrolleyX();
  double d = delay;
  // The mirror of ForwardCycle: with 4 stops, a simple cycle from stop 1 travels to 0, wraps to 3
  // and ends at 2, while a plain one from stop 1 ends at 0.
  const bool wrapAfterTravel = simple && c <= 1;
  if (wrapAfterTravel) d = GoTo(x, 0, false, d);
  int target = c - 1;
  bool atLast = c == n - 1;
  if (c == 0 || wrapAfterTravel) {
    d = GoTo(x, n - 1, true, d);
    d += kSpawnPause;
    target = n - 2;
    atLast = true;
  }
  // The pause after a wrap comes before the spawn, and the last leg starts at the same time d as
  // the spawn.
  if (atLast) DelayedCall(d, [this](const engine::Value&) { SpawnObject(); }, {}, false, kRailCategory);
  GoTo(x, target, false, d, [this] { ArriveAfterMove(); });
}

void ClawController::DropAndCycle(const engine::CallbackPtr& callback) {
  if (ObjectsInsideLimit() > 0 || GrabSequenceRunning()) return Refuse(callback);
  ReleaseObject();
  Play(openClawAO_, OpenClawSound);
  // The finger tweens are stopped before the angle is read, so the new motion starts from where
  // the fingers really are.
  KillTweensOf(kFingersCategory);
  float angle = FingerAngle();
  // The trolley leaves and the fingers start to close half a second after they are fully open: an
  // opening that ends at 0.3 gives t = 0.8. The callback goes to ForwardCycle alone; with fewer
  // than two stops that answers at once, and the claw still opens and closes.
  const double t = OpenClaw(angle, 0) + 0.5;
  ForwardCycle(callback, true, t);
  RotateClaw(angle, kRestAngle, t, 15);
  DelayedCall(t, [this](const engine::Value&) { Play(closeClawAO_, CloseClawSound); }, {}, false, kFingersCategory);
}

// --- dropping and releasing at a stop ------------------------------------------------------------------

void ClawController::DropOrRelease(bool release, const engine::ValueMapPtr& package,
                                   const engine::CallbackPtr& callback) {
  // An index of 1 or more must match the destination stop. Zero and the default of -1 apply at
  // whichever stop the claw is.
  const int index = MechanismPackage::Int(package, CommandPackageKeys::Index, *this).value_or(-1);
  // Meant for another stop: nothing happens here, but a waiting switch is
  // answered.
  if (index > 0 && index != DestinationStop()) return Answer(callback);
  // A moving claw can hold one action for its arrival; a second one is refused, not queued.
  if (ObjectsInsideLimit() > 0 || (isMoovingToStop && arrivalAction_) || GrabSequenceRunning())
    return Refuse(callback);
  // The action is built now but may run later, on arrival, so the finger angle is read inside it
  // and not here.
  Action action;
  if (!release) {
    action = [this, callback] {
      ReleaseObject();
      Play(openClawAO_, OpenClawSound);
      KillTweensOf(kFingersCategory);
      float angle = FingerAngle();
      OpenClaw(angle, 0, [this, callback] { Answer(callback); });
    };
  } else {
    // Unlike a drop, which leaves the fingers open and answers then, a release brings them back to
    // rest and answers after that.
    action = [this, callback] {
      KillTweensOf(kFingersCategory);
      Play(openClawAO_, OpenClawSound);
      float angle = FingerAngle();
      const double t = OpenClaw(angle, 0);
      DelayedCall(t, [this](const engine::Value&) { Play(closeClawAO_, CloseClawSound); }, {}, false,
                  kFingersCategory);
      ReleaseObject();
      RotateClaw(angle, kRestAngle, t, 15, nullptr, [this, callback] { Answer(callback); });
    };
  }
  WhenArrived(std::move(action), callback);
}

// --- the wiggle and the default bob ------------------------------------------------------------------

void ClawController::Wiggle(double delay, const engine::CallbackPtr& callback) {
  if (GrabSequenceRunning()) return Refuse(callback);
  float angle = FingerAngle();
  // Each turn starts at the time the one before it ends, and the callback is tied to the last,
  // which brings the fingers to rest.
  double t = RotateClaw(angle, kClosedAngle, delay, 60);
  t = RotateClaw(angle, kOpenAngle, t, 120);
  t = RotateClaw(angle, kClosedAngle, t, 120);
  t = RotateClaw(angle, kOpenAngle, t, 120);
  RotateClaw(angle, kRestAngle, t, 30, nullptr, [this, callback] { Answer(callback); });
}

void ClawController::Default(const engine::CallbackPtr& callback) {
  if (GrabSequenceRunning()) return Refuse(callback);
  float length = BodyLength();
  // The body's way back and the wiggle both start at t, when the first move ends. The answer comes
  // from the wiggle and does not wait for the body.
  const double t = MoveClawBody(length, 100, 0, 500);
  MoveClawBody(length, 0, t, kBodySpeed);
  Wiggle(t, callback);
}

// --- the drop to grab ----------------------------------------------------------------------------------------

void ClawController::DropToGrab(const engine::CallbackPtr& callback) {
  // Unlike DropOrRelease, a grab cannot wait for arrival: a moving claw refuses it.
  if (ObjectsInsideLimit() > 0 || isMoovingToStop || GrabSequenceRunning()) return Refuse(callback);
  if (stops.empty()) return Answer(callback);
  isDroppingToGrab = true;
  double t = 0;
  float angle = FingerAngle();
  // A held object is let go first, and t then pushes the opening, the sound and the drop back
  // until the fingers are at rest.
  if (Held()) {
    ReleaseObject();
    t = RotateClaw(angle, kRestAngle, 0, 15);
  }
  // Kept in a member because the sequence goes on through touch events that carry no callback;
  // Retract takes it out again.
  grabCallback_ = callback;
  Play(openClawAO_, OpenClawSound);
  t = OpenClaw(angle, t);
  DelayedCall(t, [this](const engine::Value&) { Play(dropAO_, DropSound); }, {}, false, kBodyCategory);
  float length = BodyLength();
  DropClaw(length, t, [this] {
    // A touch may have ended the drop already, and the closing must not start twice.
    if (isDroppingToGrab) CloseToGrab();
  });
}

bool ClawController::InGrab(const Character& character) {
  for (const std::type_index& type : character.StackedStateTypes())
    if (CS::IsBeingGrabbed(type)) return true;
  // A character still walking counts too when the state its walk leads into is being grabbed.
  if (auto* walk = dynamic_cast<CS::CharacterWalking*>(character.PeekState().get()))
    if (const auto& next = walk->NextState(); next && CS::IsBeingGrabbed(std::type_index(typeid(*next)))) return true;
  return false;
}

void ClawController::OnBodyTouched(engine::Collider& other) {
  if (!isDroppingToGrab || !CheckColliderTag(other)) return;
  if (auto* character = other.gameObject().GetComponent<Character>()) {
    engine::Transform* marker = StopAt(currentStopIndex);
    character->HandleGrab(marker ? marker->position() : character->Position());
    // Asked after HandleGrab because the character may not have taken the order. EndGrab later
    // frees the one remembered here if the claw missed it.
    if (InGrab(*character)) grabTarget_ = engine::RefTo(*character);
  }
  KillTweensOf(kBodyCategory);
  CloseToGrab();
}

void ClawController::CloseToGrab() {
  // Swapping the flags makes OnBodyTouched ignore further touches and OnFingersTouched start to
  // react. Both a touch and a drop to full length lead here.
  isClosingToGrab = true;
  isDroppingToGrab = false;
  KillTweensOf(kFingersCategory);
  KillTweensOf(kBodyCategory);
  Stop(dropAO_, 0);
  Play(dropStopAO_, DropStopSound);
  Play(closeClawAO_, CloseClawSound);
  float angle = FingerAngle();
  CloseClaw(angle, 0, [this] {
    // Fingers that close on nothing still retract; the flag shows whether a touch has already
    // begun that.
    if (isClosingToGrab) Retract();
  });
}

void ClawController::OnFingersTouched(engine::Collider& other) {
  if (!isClosingToGrab || !CheckColliderTag(other)) return;
  engine::GameObject& object = other.gameObject();
  if (auto* character = object.GetComponent<Character>()) {
    // Stricter than InGrab: a character still walking towards its grab is not taken. An object
    // that is not a character needs just the matching tag.
    bool waiting = false;
    for (const std::type_index& type : character->StackedStateTypes()) waiting = waiting || CS::IsBeingGrabbed(type);
    if (!waiting) return;
  }
  // Stops the closing where the fingers met the object, so that its completion does not retract a
  // second time.
  KillTweensOf(kFingersCategory);
  GrabObject(object);
  Retract();
}

void ClawController::Retract() {
  isClosingToGrab = false;
  isRetracting_ = true;
  Play(dropAO_, DropSound);
  // Emptying the member as it is read keeps this callback from being answered again by a later
  // grab.
  engine::CallbackPtr callback = std::exchange(grabCallback_, nullptr);
  float length = BodyLength();
  RetractClaw(length, 0, [this, callback] {
    Stop(dropAO_, 0);
    Play(dropStopAO_, DropStopSound);
    // The sequence ends before the answer, so whoever is answered finds isRetracting_ already
    // cleared.
    EndGrab();
    Answer(callback);
  });
}

void ClawController::EndGrab() {
  isRetracting_ = false;
  // The pointer is taken before the handle is cleared, and is null if the character has been
  // destroyed meanwhile.
  Character* target = grabTarget_.get();
  grabTarget_ = {};
  // Sent under the claw but not taken: it must not wait there for ever.
  if (target && Held() != &target->gameObject() && InGrab(*target)) target->ResetState();
}
