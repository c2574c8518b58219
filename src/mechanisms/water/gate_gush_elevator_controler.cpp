/*
 * Drives a gate board and a water jet as one move. Execute turns a command into a stop, and GoTo
 * starts the gate first, then raises, shuts down or leaves the jet, and publishes the stop once
 * the time it worked out has passed. isGushDown and isManholeOverGate carry over from a shut-down
 * to the next command and decide whether the jet rises with the opening gate or waits for it.
 * LoadState runs the same GoTo as an instant move, after clearing what an interrupted move left
 * behind.
 */
#include "mechanisms/water/gate_gush_elevator_controler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"
#include "mechanisms/water/stop_command.hpp"
#include "mechanisms/water/water_parts.hpp"
#include "tween/easing/quad.hpp"

using Tweening::Easing::Quad;

void GateGushElevatorControler::OnStarted() {
  const engine::Transform* self = &transform();
  gushElevator = MechanismParts::Child(*this, self, "JatoBueiro");
  FindParts(gushElevator.get(), "Move/JatoAgua");
  movingGush = MechanismParts::Child(*this, gushElevator.get(), "Move/JatoAgua");
  gush = MechanismParts::Child(*this, gushElevator.get(), "JatoAgua");
  gate = MechanismParts::Child(*this, self, "Bloqueio");
  boardTiled = MechanismParts::Child(*this, self, "Bloqueio/PonteTiled");
  if (engine::Sprite* s = boardTiled ? boardTiled->gameObject().GetComponent<engine::Sprite>() : nullptr)
    boardTiledSprite = engine::RefTo(*s);
  // The board's height in the level decides the first gate state, so the sprite has to be found
  // before this. Without a sprite the flag keeps its default and the gate counts as open.
  isGateClosed = BoardHeight() > 0;
  StartingStop = WaterParts::ClampStart(*this, StartingStop, kShutDown, StopCount());
  GoTo(StartingStop, true);
}

void GateGushElevatorControler::OnFrame() {
  if (isShaking) Shake();
}

void GateGushElevatorControler::Shake() {
  // Shutting down, the cover no longer bobs and turns slower.
  if (shakeSlowmo)
    ShakeCover(0.0f, kSlowTurn);
  else
    ShakeCover(1.0f, 1.0f);
}

void GateGushElevatorControler::Execute(const engine::ValueMapPtr& data) {
  cpIgnore = StopCommand::IgnoreCheckpoint(data, *this, cpIgnore);
  // A hub sends its row value as "stop": there -1 means the shut-down,
  // where the other jets take it as no stop and step on.
  const StopCommand command = StopCommand::Read(data, *this, StopCount() - 1, kShutDown);
  if (command.stop)
    GoTo(*command.stop, false);
  else
    GoToNext(false);
}

void GateGushElevatorControler::GoToNext(bool instant,
                                         const std::vector<engine::Ref<engine::Transform>>& /*customGears*/,
                                         const std::vector<engine::Ref<engine::ParticleSystem>>& /*particles*/) {
  if (const auto next = WaterParts::NextStop(*this, CurrentStop, StopCount())) GoTo(*next, instant);
}

// The variable e collects the time at which the move ends. With both durations at 2 s, a rise
// alongside the gate ends at max(2, 2) = 2 s, and one that waits for the gate at 2 + 2 = 4 s. A
// command to the stop of a move still under way starts that move again.
void GateGushElevatorControler::GoTo(std::int32_t stopIndex, bool instant) {
  if (!WaterParts::CheckStop(*this, stopIndex, kShutDown, StopCount(), "commanded")) return;
  // At rest at that stop already.
  if (!instant && !isTweening && stopIndex == CurrentStop && State() == stopIndex) return;
  // This also drops the interrupted move's delayed calls, so its stop is not published halfway
  // through the new one.
  if (isTweening) KillAllTweens();

  const engine::Ref<GateGushElevatorControler> self = engine::RefTo(*this);
  const bool shutDown = stopIndex == kShutDown;
  // The gate goes first because SetGateState may kill all running tweens, which would include a
  // jet move started before it.
  const double g = SetGateState(shutDown, instant);
  double e = g;
  if (!shutDown) {
    if (!isGushDown || isManholeOverGate || instant) {
      // The cover on the gate rises with the jet while the gate opens.
      e = std::max(g, SetGushHeight(stopIndex, instant, false));
    } else if (stopIndex != 0) {
      // Reopening: the jet waits for the gate.
      DelayedCall(GateDuration, [self, stopIndex](const engine::Value&) {
        // The turn-on is forced because CurrentStop already holds the new stop when this runs, so
        // SetGushHeight can no longer tell that the jet starts from rest.
        if (GateGushElevatorControler* j = self.get()) j->SetGushHeight(stopIndex, false, true);
      });
      e = static_cast<double>(GateDuration) + GushDuration;
    } else {
      // Back to rest after a shut-down: only the gate opens.
      DelayedCall(g, [self](const engine::Value&) {
        if (GateGushElevatorControler* j = self.get()) j->isGushDown = false;
      });
    }
    isManholeOverGate = false;
  } else {
    if (CurrentStop >= 1 && !isGushDown) {
      e = std::max(g, ShutdownGush(instant));
      isManholeOverGate = true;
    } else if (elevatorBase && elevatorBase->localPosition().y > kGateTop) {
      // The jet is not standing at a raised stop, yet the cover can still be in the air, for
      // example when a descent to stop 0 was cut short. It then falls from where it is.
      DropOntoGate(instant, engine::Callback::Make([self](const engine::Value&) {
                     if (GateGushElevatorControler* j = self.get()) {
                       if (engine::Transform* cover = j->manholeCover.get()) cover->SetLocalEulerAngles({});
                       j->isShaking = false;
                       j->shakeSlowmo = false;
                     }
                   }));
      isManholeOverGate = true;
    } else {
      // The cover lies no higher than the gate's top, so it cannot ride up with the opening gate;
      // the next rise has to wait until the gate is open.
      isManholeOverGate = false;
    }
    isGushDown = true;
  }
  // Set only after the branches above, which need the stop being left: it selects ShutdownGush
  // here and the start from rest in SetGushHeight.
  CurrentStop = stopIndex;
  isTweening = true;
  DelayedCall(e, [self](const engine::Value&) {
    if (GateGushElevatorControler* j = self.get()) {
      j->Publish(j->CurrentStop);
      j->isTweening = false;
    }
  });
}

float GateGushElevatorControler::BoardHeight() const {
  if (const engine::Sprite* board = boardTiledSprite.get()) return board->dimensions().y;
  return isGateClosed ? kBoardShut : 0.0f;
}

// Returns 0 when the board is already where it should be, otherwise the full duration: a board
// stopped at 16 of its 32 units still takes all of GateDuration. A move that interrupts another
// eases at both ends instead of only at its end.
double GateGushElevatorControler::SetGateState(bool isClosed, bool instant) {
  const double d = instant ? 0.0 : std::max(0.0f, GateDuration);
  // From the board itself: a gate whose move was cut short is neither
  // shut nor open, and moves on.
  const float height = BoardHeight();
  if (isClosed ? height >= kBoardShut : height <= 0.0f) {
    isGateClosed = isClosed;
    return 0;
  }
  std::shared_ptr<Ease> ease = easeOut();
  if (isTweening) {
    KillAllTweens();
    ease = easeInOut();
  }
  isTweening = true;
  if (boardTiledSprite)
    To(engine::Value(boardTiledSprite), d,
       Tweening::OptionList{{"dimensions", engine::Vector2(kBoardWidth, isClosed ? kBoardShut : 0.0f)},
                            {"ease", engine::Value::Box(ease)}});
  isGateClosed = isClosed;
  return d;
}

double GateGushElevatorControler::SetGushHeight(std::int32_t stopIndex, bool instant, bool forceGushTurnOn) {
  isTweening = true;
  isGushDown = false;
  const double d = instant ? 0.0 : std::max(0.0f, GushDuration);
  const std::shared_ptr<Ease> ease = EaseFor(stopIndex);
  const engine::Ref<GateGushElevatorControler> self = engine::RefTo(*this);
  auto arrived = engine::Callback::Make([self, stopIndex, instant](const engine::Value&) {
    if (GateGushElevatorControler* j = self.get())
      if (stopIndex == 0) j->ArriveAtRest(instant);
  });
  Rise(stopIndex, d, ease, arrived, kMove);
  const bool fromRest = CurrentStop == 0 || CurrentStop == kShutDown;
  // Foam and particles start only when the jet was not running. Going from stop 0 to 2 starts
  // them, and going from 1 to 2 leaves them as they are. A delayed reopening to 2 finds
  // CurrentStop at 2 already and gets here through forceGushTurnOn.
  if ((fromRest && (stopIndex != 0 || forceGushTurnOn)) || (CurrentStop > 0 && forceGushTurnOn)) {
    StartFoam(d);
    WaterParts::Play(risingGush);
    WaterParts::Play(fallingGush);
  }
  // The foam starts to fade kFoamLead before the jet is down, or at once when the move is shorter
  // than that.
  if (stopIndex == 0) FadeFoam(std::max(0.0, d - kFoamLead), ease);
  DelayedCall(d, [self, stopIndex](const engine::Value&) {
    if (GateGushElevatorControler* j = self.get()) WaterParts::SetActive(j->topGushShadow, stopIndex != 0);
  });
  return d;
}

double GateGushElevatorControler::ShutdownGush(bool instant) {
  // Half the gate's time: with GateDuration at 2 s the jets wait 1 s, then narrow for 1 s and are
  // gone as the gate shuts.
  const double h = instant ? 0.0 : std::max(0.0f, GateDuration) * 0.5;
  shakeSlowmo = true;
  const engine::Ref<GateGushElevatorControler> self = engine::RefTo(*this);

  // The jets squeeze out in the second half of the gate's move, then
  // stand ready (full width) for the next rise.
  auto squeezed = engine::Callback::Make([self](const engine::Value&) {
    GateGushElevatorControler* j = self.get();
    if (!j) return;
    for (const auto* part : {&j->gush, &j->movingGush})
      if (engine::Transform* t = part->get()) t->SetLocalScale({1, 1, 1});
    if (engine::Transform* cover = j->manholeCover.get()) cover->SetLocalEulerAngles({});
    j->isShaking = false;
    j->shakeSlowmo = false;
  });
  engine::ObjectList jets;
  for (const auto* part : {&gush, &movingGush})
    if (*part) jets.push_back(engine::Ref<engine::Object>(*part));
  // Without jets to narrow, the cover must still stop shaking at the same moment: delay h plus
  // tween h makes h * 2.
  if (jets.empty())
    DelayedCall(h * 2, squeezed);
  else
    To(engine::Value(jets), h,
       Tweening::OptionList{{"localScale", engine::Vector3(0, 1, 1)}, {"delay", h}, {"onComplete", squeezed}});

  const engine::Value easeIn = engine::Value::Box(Quad::easeIn());
  const float y = elevatorBase ? elevatorBase->localPosition().y : 0.0f;
  // Free fall from rest takes sqrt(2y / a): a height of 125 gives sqrt(250 / 1000) = 0.5 s. The
  // quadratic ease-in matches constant acceleration, and a height below 0 gives no fall time.
  const double f = instant ? 0.0 : std::sqrt(std::max(0.0, 2.0 * y / kFallAcceleration));
  if (elevatorBase)
    To(engine::Value(elevatorBase), f,
       Tweening::OptionList{{"localPosition", engine::Vector3(0, kGateTop, kGateDepth)}, {"ease", easeIn}});
  DelayedCall(f, [self](const engine::Value&) {
    if (GateGushElevatorControler* j = self.get()) j->gushRenderers.SetLength(0);
  });
  for (const auto& shadow : gushShadows) {
    if (engine::Transform* s = shadow.get()) {
      s->SetLocalScale({1, 0, 1});
      s->SetLocalPosition({});
    }
  }
  if (boxCollider) {
    // The collider shrinks with the same time and ease as the cover's fall, so the two stay in
    // step.
    const engine::Value fold(MechanismParts::FollowsFold(boxCollider));
    To(engine::Value(boxCollider), f,
       Tweening::OptionList{{"size", engine::Vector3(colliderWidth, 0, kColliderDepth)},
                            {"center", engine::Vector3()},
                            {"ease", easeIn},
                            {"onUpdate", fold},
                            {"onComplete", fold}});
  }
  DelayedCall(h, [self](const engine::Value&) {
    if (GateGushElevatorControler* j = self.get()) WaterParts::SetActive(j->topGushShadow, false);
  });
  WaterParts::Stop(topGush);
  WaterParts::Stop(risingGush);
  WaterParts::Stop(fallingGush);
  return h;
}

// Needs elevatorBase, which GoTo tests before the call. Only the cover's base moves here; the jets
// are left alone.
double GateGushElevatorControler::DropOntoGate(bool instant, const engine::CallbackPtr& onLanded) {
  const float y = elevatorBase->localPosition().y;
  const double f = instant ? 0.0 : std::sqrt(std::max(0.0, 2.0 * y / kFallAcceleration));
  To(engine::Value(elevatorBase), f,
     Tweening::OptionList{{"localPosition", engine::Vector3(0, kGateTop, kGateDepth)},
                          {"ease", engine::Value::Box(Quad::easeIn())},
                          {"onComplete", engine::Value(onLanded)}});
  return f;
}

void GateGushElevatorControler::LoadState() {
  TrackableBehaviour::LoadState();
  KillAllTweens();
  // Cleared so that SetGateState does not take the restore for a move that interrupts another.
  isTweening = false;
  // A shut-down cut short leaves nothing squeezed or slowed.
  for (const auto* part : {&gush, &movingGush})
    if (engine::Transform* t = part->get()) t->SetLocalScale({1, 1, 1});
  shakeSlowmo = false;
  // Shut down then and now: the cover stays where it lies.
  const bool stayShut = cpStop == kShutDown && CurrentStop == kShutDown;
  const bool overGate = isManholeOverGate;
  restoring_ = true;
  // The lower bound of -1 keeps the clamp valid without stops too: the range is then -1 to -1.
  GoTo(std::clamp(cpStop, kShutDown, StopCount() - 1), true);
  restoring_ = false;
  // A cover already at the gate's top is not above kGateTop, so GoTo has just cleared the flag.
  // Without putting it back, the next rise would wait for the gate although the cover lies on it.
  if (stayShut) isManholeOverGate = overGate;
  SettleFoam(cpStop > 0);
}
