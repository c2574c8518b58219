/*
 * Moves a cargo platform round its list of stops, one stop per command. Creation finds the parts,
 * lays them out and snaps to the initial stop; commands pass from Execute through GoToNext to
 * GoTo, which snaps and restores use as well. GoTo starts the tweens and, for a real journey, a
 * delayed call that knocks and answers the command; Arrive then publishes the stop. Two fields
 * steer this: currentStopIndex is the stop last headed for, reached or not, and isTweening tells
 * GoTo that it is cutting a motion short.
 */
#include "mechanisms/machines/elevators/cargo_elevator_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/machines/doors/mechanism_package.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"
#include "tween/easing/custom_bounce.hpp"

namespace {

void Place(const engine::Ref<engine::Transform>& t, engine::Vector3 local) {
  if (engine::Transform* p = t.get()) p->SetLocalPosition(local);
}

void Place(const engine::Ref<engine::Sprite>& s, engine::Vector2 size, engine::Vector3 local) {
  if (engine::Sprite* p = s.get()) {
    p->SetDimensions(size);
    p->transform().SetLocalPosition(local);
  }
}

}  // namespace

CargoElevatorController::EasePtr CargoElevatorController::easeOut() {
  static const EasePtr ease = std::make_shared<Tweening::Easing::CustomBounceOut>(0.85, 1, 1, 0.026, 0, 0);
  return ease;
}

CargoElevatorController::EasePtr CargoElevatorController::easeInOut() {
  static const EasePtr ease = std::make_shared<Tweening::Easing::CustomBounceInOut>(0, 0, 0.25, 0, 0, 0.026);
  return ease;
}

void CargoElevatorController::OnCreated() {
  TrackableBehaviour::OnCreated();
  movingAO.Clear();
  stopAO.Clear();
  grille = MechanismParts::ChildComponent<engine::Sprite>(*this, &transform(), "Grade");
  // The order matters from here: the platform must be found before its grille and top, and the top
  // before its three pieces. Setup comes last because it reads them all.
  platform = MechanismParts::Child(*this, "Plataforma");
  topGrille = MechanismParts::ChildComponent<engine::Sprite>(*this, platform.get(), "GradeTopo");
  platformTop = MechanismParts::Child(*this, platform.get(), "Topo");
  platformMiddle = MechanismParts::ChildComponent<engine::Sprite>(*this, platformTop.get(), "PlatMeio");
  platformLeft = MechanismParts::Child(*this, platformTop.get(), "PlatEsquerda");
  platformRight = MechanismParts::Child(*this, platformTop.get(), "PlatDireita");
  groundHole = MechanismParts::ChildComponent<engine::Sprite>(*this, &transform(), "BuracoChao");
  groundHoleFront = MechanismParts::ChildComponent<engine::Sprite>(*this, &transform(), "BuracoChaoFrente");
  Setup();
}

void CargoElevatorController::Setup() {
  Place(platformTop, {0, -8, 0});
  float half = 0;
  if (engine::Sprite* middle = platformMiddle.get()) {
    middle->transform().SetLocalPosition({0, 0, 0});
    // Half the middle piece sets the whole layout. With a piece 200 wide the ends sit at -100 and
    // 100, the collider is (100 + 53) * 2 = 306 wide and the ground holes 306 / 1.5 = 204. Without
    // a middle piece half stays 0 and the collider is 106 wide.
    half = middle->GetBounds().width * 0.5f;
  }
  Place(platformLeft, {-half, 0, 0});
  Place(platformRight, {half, 0, 0});
  const float width = (half + kEndReach) * 2;
  if (engine::Transform* top = platformTop.get())
    if (auto* box = top->gameObject().GetComponent<engine::BoxCollider>()) {
      box->SetCenter({0, 5, 0});
      box->SetSize({width, 10, 600});
    }
  Place(groundHole, {width / 1.5f, 19}, {0, 4, 15});
  Place(groundHoleFront, {width / 1.5f, 7}, {0, -5, 1});

  // Emptied first, so that a second Setup does not list the stops twice. The name order fixes the
  // indexes that InitialStop and the published state use, so renaming a stop can renumber them.
  stops.clear();
  if (engine::Transform* holder = MechanismParts::Child(*this, "Stops").get())
    for (engine::Transform* stop : holder->ChildrenSortedByName()) stops.push_back(engine::RefTo(*stop));
  if (engine::Sprite* g = grille.get()) {
    // The shaft grille takes its height from the platform's own grille when there is one and
    // otherwise keeps its own.
    const float y = topGrille ? topGrille->transform().localPosition().y : g->transform().localPosition().y;
    g->transform().SetLocalPosition({0, y, 5});
  }
  if (stops.empty()) {
    engine::log::Error("CargoElevatorController '{}': no stops under \"Stops\"; it stays where it is",
                       gameObject().Path());
    return;
  }
  // It has to be a snap: currentStopIndex starts at 0, so a normal move to stop 0 would count as
  // already there and leave the platform unplaced.
  GoTo(InitialStopIndex(), true, nullptr);
}

std::int32_t CargoElevatorController::InitialStopIndex() const {
  const auto count = static_cast<std::int32_t>(stops.size());
  if (count == 0) return 0;
  // The count is at least 1 here, which keeps the bounds in order. With three stops, 5 becomes 2
  // and -1 becomes 0.
  const std::int32_t clamped = std::clamp(InitialStop, 0, count - 1);
  if (clamped != InitialStop)
    engine::log::Error("CargoElevatorController '{}': InitialStop {} is not one of its {} stops; it starts at {}",
                       gameObject().Path(), InitialStop, count, clamped);
  return clamped;
}

void CargoElevatorController::Execute(const engine::ValueMapPtr& state) {
  if (!state) return;
  // Set anew by each command, so a later one without the key turns it off again. It takes effect
  // only when SaveState runs.
  cpIgnore = MechanismPackage::IgnoreCheckpoint(state, *this);
  ExecuteAction(MechanismPackage::Action(state), MechanismPackage::OnComplete(state));
}

void CargoElevatorController::ExecuteAction(const std::string& /*action*/, const engine::CallbackPtr& onComplete) {
  // "Cycle" or any other text: the lift has one action.
  GoToNext(false, onComplete);
}

void CargoElevatorController::GoToNext(bool instant, const engine::CallbackPtr& onComplete) {
  const auto count = static_cast<std::int32_t>(stops.size());
  if (count == 0) {
    MotionFeedback::AnswerNow(onComplete);
    return;
  }
  // Wraps round after the last stop: with three stops, 2 leads to 0.
  GoTo((currentStopIndex + 1) % count, instant, onComplete);
}

void CargoElevatorController::GoTo(std::int32_t stop, bool instant, const engine::CallbackPtr& onComplete) {
  const engine::Transform* target = MechanismParts::At(stops, stop);
  if (!target) {
    engine::log::Error("CargoElevatorController '{}': no stop {} (it has {}); the command is ignored",
                       gameObject().Path(), stop, stops.size());
    MotionFeedback::AnswerNow(onComplete);
    return;
  }
  // Where it rests (or is already going): nothing to do, and the one stop
  // of a single-stop lift is always that.
  if (!instant && stop == currentStopIndex) {
    MotionFeedback::AnswerNow(onComplete);
    return;
  }
  // A snap uses the same tweens with no length, so it too ends through Arrive.
  const double duration = instant ? 0 : movementLenght;
  // The stop's position below "Stops" is used as the platform's position below the lift, so the
  // two agree only while "Stops" sits unmoved, unturned and unscaled at the lift's origin.
  const engine::Vector3 to = target->localPosition();

  EasePtr ease = easeOut();
  if (isTweening) {
    if (!instant) Play(stopAO, StopSound);
    ease = easeInOut();
    // The old tweens must go before new ones start, or two would pull at the same platform and the
    // old Arrive could publish the wrong stop.
    KillAllTweens();
  }
  // The motion killed above is over: its command is answered.
  feedback_.Replace(onComplete);
  isTweening = true;
  // A snap (start-up, restore) is no journey: it publishes its stop alone.
  if (!instant) SetState(kMoving);

  const engine::Value boxedEase = engine::Value::Box(ease);
  // The callbacks hold a reference, not a bare pointer, since the lift may be destroyed before
  // they run.
  engine::Ref<CargoElevatorController> self = engine::RefTo(*this);
  auto onEnd = engine::Callback::Make([self, stop](const engine::Value&) {
    if (CargoElevatorController* c = self.get()) c->Arrive(stop);
  });
  // Without a platform, a tween on the lift itself serves as a timer, so the motion still ends in
  // Arrive.
  if (platform)
    To(engine::Value(platform), duration,
       Tweening::OptionList{{"localPosition", to}, {"ease", boxedEase}, {"onComplete", onEnd}});
  else
    To(engine::Value(self), duration, Tweening::OptionList{{"onComplete", onEnd}});

  if (engine::Sprite* g = grille.get()) {
    // The grille's height is set in its unscaled size, so the scale is divided out: a stop at 300
    // with scale 2 gives 150, drawn as 300. A stop at or below 0 folds the grille away, and a zero
    // scale is caught before the division. Sharing the platform's ease and length keeps the two in
    // step.
    const float scale = std::fabs(g->scale().y * g->transform().localScale().y);
    const float height = to.y <= 0 || scale == 0 ? 0.0f : to.y / scale;
    To(engine::Value(grille), duration,
       Tweening::OptionList{{"dimensions", engine::Vector2(g->dimensions().x, height)}, {"ease", boxedEase}});
  }

  if (!instant) {
    Play(movingAO, MovingSound);
    // At the default length of 2 this falls after 1.7. Answering here empties the feedback, so the
    // answer in Arrive then finds nothing left to send.
    DelayedCall(kStopSoundAt * duration, [self](const engine::Value&) {
      if (CargoElevatorController* c = self.get()) {
        c->Stop(c->movingAO, 0);
        c->Play(c->stopAO, c->StopSound);
        c->feedback_.Answer();
      }
    });
  }
  // The target counts as current from the start of the ride, so a command given between stops 0
  // and 1 sends the lift on to 2.
  currentStopIndex = stop;
}

void CargoElevatorController::Arrive(std::int32_t stop) {
  // Cleared before the answer, so that a command sent from the callback here starts as a fresh
  // motion and not as an interruption.
  isTweening = false;
  SetState(stop);
  // Answered at the knock already, unless the motion was instant.
  feedback_.Answer();
}

void CargoElevatorController::SaveState() {
  TrackableBehaviour::SaveState();
  // A lift told to ignore checkpoints stores its initial stop and returns there on a restore.
  // Otherwise a save in mid-ride stores the stop being headed for, never kMoving.
  cpStopIndex = cpIgnore ? InitialStopIndex() : currentStopIndex;
  _cpState = cpStopIndex;
}

void CargoElevatorController::LoadState() {
  TrackableBehaviour::LoadState();
  Stop(movingAO, 0);
  KillAllTweens();
  // Answered before the snap: should the callback send a new command, the snap below cuts that
  // motion short and the restored stop still wins.
  feedback_.Answer();
  // Being instant, the snap passes the test for the current stop. A lift caught on its way to the
  // saved stop would otherwise be left hanging between stops.
  if (!stops.empty()) GoTo(cpStopIndex, true, nullptr);
}
