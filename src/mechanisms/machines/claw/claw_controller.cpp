/*
 * Builds the claw from its scene children, turns requests to move the trolley, body and fingers
 * into tweens, and keeps track of what hangs in the grip. OnCreated must find the parts before it
 * hooks their zones and places the claw. The motion methods meet in Tween; a rail leg reports back
 * through LegArrived, which updates the current stop and the saved state and starts an action that
 * waited for the arrival. Grabbing, releasing and spawning share grabbedObject, which Held checks
 * against the scene before use. Saving and loading rest on the stop index that arrivals set.
 */
#include "mechanisms/machines/claw/claw_controller.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "characters/character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/sprite.hpp"
#include "game/utils/list_extensions.hpp"
#include "mechanisms/machines/conveyor/cargo_controller.hpp"
#include "mechanisms/machines/crates/crate_controller.hpp"
#include "mechanisms/triggers/trigger_acessor.hpp"
#include "tween/easing/linear.hpp"
#include "tween/easing/sine.hpp"

namespace {

// Passed as a speed, it makes Duration return 0, so an instant move takes the same path as a timed
// one, with its arrival callback.
constexpr float kInstant = std::numeric_limits<float>::quiet_NaN();

// Seconds for a distance in either direction: 300 to 50 at speed 100 gives 2.5. A NaN, zero or
// negative speed gives 0, which also keeps the division from blowing up.
double Duration(float from, float to, float speed) {
  if (std::isnan(speed) || speed <= 0) return 0.0;
  return std::fabs(from - to) / speed;
}

// A z angle in [-180, 180).
float Normalized(float z) {
  // fmod keeps the sign of its first operand, hence the correction below. 270 becomes 450, then
  // 90, then -90; -190 becomes -10, then 350, then 170.
  z = std::fmod(z + 180.0f, 360.0f);
  if (z < 0) z += 360.0f;
  return z - 180.0f;
}

// The tween options get a pointer to a non-const ease, while the claw's own signatures hold eases
// as const.
engine::Value Boxed(const ClawController::EasePtr& ease) {
  return engine::Value::Box(std::const_pointer_cast<Tweening::Ease>(ease));
}

}  // namespace

// --- set-up -------------------------------------------------------------------------------

void ClawController::OnCreated() {
  TrackableBehaviour::OnCreated();
  // One draw from the shared generator seeds the claw's own, so its later spawn choices take
  // nothing more from the shared sequence. Seed can replace it for a repeatable run.
  random_.seed(engine::Random::Engine()());
  FindParts();
  HookZones();
  Setup();
  // The templates stay hidden; spawned copies live in the claw's grip.
  if (engine::Transform* holder = SpawnObjects.get()) holder->gameObject().SetActive(false);
}

void ClawController::FindParts() {
  // A missing parent is passed on as null, so one absent child is logged along with each part
  // looked up below it. The claw still comes up with empty references, which the motion methods
  // test for.
  auto child = [this](engine::Transform* under, std::string_view name) -> engine::Transform* {
    engine::Transform* t = under ? under->Find(name) : nullptr;
    if (!t) engine::log::Error("ClawController '{}': no child \"{}\"", gameObject().Path(), name);
    return t;
  };
  // An empty result is allowed: HookZones skips such a zone, and the claw then gets no touches
  // from it.
  auto zone = [this](engine::Transform* t) -> engine::Ref<TriggerAcessor> {
    if (!t) return {};
    auto* z = t->gameObject().GetComponent<TriggerAcessor>();
    if (!z) engine::log::Error("ClawController '{}': \"{}\" has no TriggerAcessor", gameObject().Path(), t->gameObject().Path());
    return engine::RefTo(z);
  };
  engine::Transform* move = child(&transform(), "Move");
  move_ = engine::RefTo(move);
  if (engine::Transform* chain = child(move, "Corrente"))
    if (auto* sprite = chain->gameObject().GetComponent<engine::Sprite>()) chain_ = engine::RefTo(*sprite);
  engine::Transform* base = child(move, "Base");
  base_ = engine::RefTo(base);
  engine::Transform* body = child(base, "CorpoGarra");
  bodyZone_ = zone(child(body, "CorpoGarraSprite"));
  limitZone_ = zone(child(body, "TriggerLimite"));
  engine::Transform* members = child(body, "MembrosGarra");
  fingersZone_ = zone(members);
  engine::Transform* left = child(members, "GarraEsquerda");
  engine::Transform* right = child(members, "GarraDireita");
  fingers_.frontLeft = engine::RefTo(child(left, "Frente"));
  fingers_.backLeft = engine::RefTo(child(left, "Fundo"));
  fingers_.frontRight = engine::RefTo(child(right, "Frente"));
  fingers_.backRight = engine::RefTo(child(right, "Fundo"));
}

void ClawController::HookZones() {
  using Events = TriggerAcessor::TriggerExposerEventHandler TriggerAcessor::*;
  // The handlers hold a reference they check on each event rather than a bare this, so an event
  // that comes after the claw is gone does nothing.
  engine::Ref<ClawController> self = engine::RefTo(*this);
  // Keeps the member pointer of the event next to the token, since OnDestroyed has to unsubscribe
  // from the very event the token came from.
  auto hook = [&](const engine::Ref<TriggerAcessor>& zone, Events event,
                  void (ClawController::*handler)(engine::Collider&)) {
    TriggerAcessor* z = zone.get();
    if (!z) return;
    engine::EventToken token = (z->*event).Subscribe([self, handler](TriggerAcessor&, engine::Collider& other) {
      if (ClawController* claw = self.get()) (claw->*handler)(other);
    });
    zoneHooks_.push_back({zone, event, token});
  };
  hook(bodyZone_, &TriggerAcessor::TriggerEnter, &ClawController::OnBodyTouched);
  hook(bodyZone_, &TriggerAcessor::TriggerStay, &ClawController::OnBodyTouched);
  hook(fingersZone_, &TriggerAcessor::TriggerEnter, &ClawController::OnFingersTouched);
  hook(fingersZone_, &TriggerAcessor::TriggerStay, &ClawController::OnFingersTouched);
  hook(limitZone_, &TriggerAcessor::TriggerEnter, &ClawController::OnLimitEnter);
  // Stay calls the same handler again while an object remains inside, so OnLimitEnter has to
  // accept an object it already knows.
  hook(limitZone_, &TriggerAcessor::TriggerStay, &ClawController::OnLimitEnter);
  hook(limitZone_, &TriggerAcessor::TriggerExit, &ClawController::OnLimitExit);
}

void ClawController::OnDestroyed() {
  // A zone may have been destroyed before the claw; its reference is then empty and there is
  // nothing left to unsubscribe from.
  for (const ZoneHook& hook : zoneHooks_)
    if (TriggerAcessor* z = hook.zone.get()) (z->*hook.event).Unsubscribe(hook.token);
  zoneHooks_.clear();
  TrackableBehaviour::OnDestroyed();
}

void ClawController::Setup() {
  stops.clear();
  // CustomStops, when set, replaces the "Stops" child altogether; the two are not merged.
  engine::Transform* holder = CustomStops ? CustomStops.get() : transform().Find("Stops");
  if (holder) {
    // The sorted names fix the stop indices, so renaming a marker can change which stop
    // InitialStop and a saved index refer to.
    for (engine::Transform* t : holder->ChildrenSortedByName()) stops.push_back(engine::RefTo(*t));
  } else {
    engine::log::Error("ClawController '{}': no stops (\"Stops\" or CustomStops)", gameObject().Path());
  }
  bag_.clear();
  objects.clear();
  if (engine::Transform* templates = SpawnObjects.get())
    for (engine::Transform* t : templates->children()) objects.push_back(engine::RefTo(t->gameObject()));

  // Nearest means nearest by index: with 3 stops, 5 becomes 2 and -1 becomes 0. Without stops the
  // value is left alone, as the clamp would have an upper bound of -1.
  if (!stops.empty() && !ValidStop(InitialStop)) {
    engine::log::Error("ClawController '{}': InitialStop {} is not one of its {} stops; it starts at the nearest",
                       gameObject().Path(), InitialStop, StopCount());
    InitialStop = std::clamp(InitialStop, 0, StopCount() - 1);
  }
  RetractClawInstant();
  if (SpawnAtStart) SpawnObject();
  if (!stops.empty()) {
    // No command asked for this move, so the plan has no answer to give. The instant leg still
    // goes through LegArrived, which sets the current stop and state.
    BeginRailPlan(nullptr);
    float x = TrolleyX();
    GoTo(x, InitialStop, true, 0);
  }
  // Gives a restore that comes before the first save a stop to return to.
  cpStop = InitialStop;
  _cpState = InitialStop;
}

// Null both for an index out of range and for a marker that has since been destroyed.
engine::Transform* ClawController::StopAt(int index) const { return ValidStop(index) ? stops[index].get() : nullptr; }

// A crate qualifies by its component, whatever its tag; anything else needs one of the two tags.
bool ClawController::CheckColliderTag(const engine::Collider& other) {
  const engine::GameObject& g = other.gameObject();
  return g.GetComponent<CrateController>() || g.CompareTag("Player") || g.CompareTag("Grabbable");
}

// --- read back ----------------------------------------------------------------------------------

float ClawController::TrolleyX() const {
  engine::Transform* move = move_.get();
  return move ? move->localPosition().x : 0.0f;
}

float ClawController::BodyLength() const {
  // Length is positive downwards while local y points up: a base at y -120 has length 120.
  // MoveClawBody applies the reverse when it sets the position.
  engine::Transform* base = base_.get();
  return base ? -base->localPosition().y : 0.0f;
}

float ClawController::FingerAngle() const {
  // The front right finger is the reference because RotateClaw sets it to 180 plus the angle. At z
  // 165 the result is -15; 195 and -165 are the same pose and both give 15.
  engine::Transform* finger = fingers_.frontRight.get();
  return finger ? Normalized(finger->localEulerAngles().z - 180.0f) : kRestAngle;
}

// --- rail plans ---------------------------------------------------------------------------------

void ClawController::BeginRailPlan(const engine::CallbackPtr& answer) {
  // Order matters here: the old legs are killed and the old command answered before railAnswer_
  // takes the new callback, or the new command would be answered at once.
  KillTweensOf(kRailCategory);
  AnswerRailPlan();
  if (arrivalAction_) {
    // The destination it was asked for is gone with the plan.
    arrivalAction_ = nullptr;
    Answer(std::exchange(arrivalCallback_, nullptr));
  }
  // The new number makes LegArrived ignore an arrival that still comes in from an earlier plan.
  ++railPlan_;
  railLegs_ = 0;
  isMoovingToStop = false;
  railAnswer_ = answer;
}

// Called while planning, not when the leg starts, so the trolley counts as moving during a leg's
// delay too. The leg added last sets the destination.
void ClawController::AddLeg(int stop) {
  ++railLegs_;
  railDestination_ = stop;
  isMoovingToStop = true;
}

void ClawController::LegArrived(std::uint64_t plan, int stop, const Action& onArrive) {
  if (plan != railPlan_) return;
  --railLegs_;
  currentStopIndex = stop;
  // The index is the state, so a save in mid-travel records the last stop reached, not the one
  // ahead.
  SetState(stop);
  if (onArrive) onArrive();
  // onArrive may have begun another plan or added legs. In the first case the counters belong to
  // the new plan; in the second the trolley is still under way.
  if (plan != railPlan_ || railLegs_ > 0) return;
  isMoovingToStop = false;
  // Taken out of the member before it runs, so the action can start a plan or queue another action
  // without being dropped or run twice.
  if (Action action = std::exchange(arrivalAction_, nullptr)) {
    // This callback is there to be answered if the waiting action is dropped. Once the action
    // runs, it is cleared here without a call.
    arrivalCallback_ = nullptr;
    action();
  }
}

// The member is emptied before the call, so a second request, even one made from inside the
// callback, finds nothing to answer.
void ClawController::AnswerRailPlan() { Answer(std::exchange(railAnswer_, nullptr)); }

void ClawController::WhenArrived(Action action, const engine::CallbackPtr& callback) {
  // At rest the action runs before this method returns, and the callback is neither stored nor
  // called here.
  if (!isMoovingToStop) {
    action();
    return;
  }
  arrivalAction_ = std::move(action);
  arrivalCallback_ = callback;
}

// --- answers -------------------------------------------------------------------------------------

void ClawController::Answer(const engine::CallbackPtr& callback) {
  if (callback) callback->Invoke(engine::Value());
}

void ClawController::Refuse(const engine::CallbackPtr& callback) {
  // The sound plays even when nobody waits for an answer. The delayed call holds its own copy of
  // the callback, so the caller need not keep it.
  Play(errorAO_, ErrorSound);
  if (!callback) return;
  DelayedCall(kRefusalDelay, [callback](const engine::Value&) { callback->Invoke(engine::Value()); });
}

// --- motion primitives -----------------------------------------------------------------------------

double ClawController::MoveClawSupport(float& startX, int stop, double delay, float speed, EasePtr ease,
                                       Action onArrive) {
  // Without a marker or trolley no leg is added and startX stays as it was; returning the delay
  // unchanged lets the rest of a sequence keep its timing.
  engine::Transform* marker = StopAt(stop);
  engine::Transform* move = move_.get();
  if (!marker || !move) {
    if (!marker) engine::log::Error("ClawController '{}': no stop {}", gameObject().Path(), stop);
    return delay;
  }
  // The marker's local x becomes the trolley's local x, so the holder of the stops and the parent
  // of "Move" must share origin and scale.
  const float x = marker->localPosition().x;
  // Must be worked out before startX is overwritten with the end value. From 0 to 300 at speed 100
  // with delay 0.5, the leg lasts 3, the method returns 3.5, and the next leg starts from 300.
  const double duration = Duration(startX, x, speed);
  startX = x;
  AddLeg(stop);
  // Captured now, so the arrival can be matched with the plan that was running when this leg was
  // made.
  const std::uint64_t plan = railPlan_;
  engine::Ref<ClawController> self = engine::RefTo(*this);
  auto arrived = engine::Callback::Make([self, plan, stop, onArrive](const engine::Value&) {
    if (ClawController* claw = self.get()) claw->LegArrived(plan, stop, onArrive);
  });
  Tween(engine::Value(move_), "localPosition", engine::Vector3(x, 0, 0), duration, delay,
        ease ? ease : Tweening::Easing::Linear::ease(), arrived, kRailCategory);
  return delay + duration;
}

double ClawController::GoTo(float& startX, int stop, bool instant, double delay, Action onArrive) {
  return MoveClawSupport(startX, stop, delay, instant ? kInstant : kRailSpeed, nullptr, std::move(onArrive));
}

double ClawController::GoToNext(float& startX, bool instant, double delay, Action onArrive) {
  const int n = StopCount();
  if (n == 0) return delay;
  // Wraps from the last stop to the first: with 3 stops, 2 leads to 0. It counts from the last
  // arrival, not the destination, so a second call planned before the trolley arrives aims at the
  // same stop.
  return GoTo(startX, (currentStopIndex + 1) % n, instant, delay, std::move(onArrive));
}

double ClawController::GoToPrevious(float& startX, bool instant, double delay, Action onArrive) {
  const int n = StopCount();
  if (n == 0) return delay;
  // Adding n first keeps the remainder from going negative: with 3 stops, 0 leads to 2.
  return GoTo(startX, (n + currentStopIndex - 1) % n, instant, delay, std::move(onArrive));
}

// Chain and base get the same duration, delay and ease, so the chain's height keeps matching the
// distance the base hangs down.
double ClawController::MoveClawBody(float& startLength, float length, double delay, float speed, EasePtr ease,
                                    Action onDone) {
  const double duration = Duration(startLength, length, speed);
  startLength = length;
  const EasePtr curve = ease ? ease : Tweening::Easing::Sine::easeInOut();
  engine::CallbackPtr done;
  if (onDone) done = engine::Callback::Make([onDone](const engine::Value&) { onDone(); });
  // The callback rides the chain (the base when there is no chain).
  if (engine::Sprite* chain = chain_.get()) {
    Tween(engine::Value(chain_), "dimensions", engine::Vector2(chain->dimensions().x, length), duration, delay, curve,
          done, kBodyCategory);
    // Clearing it keeps the base's tween from calling onDone a second time.
    done = nullptr;
  }
  if (base_) {
    Tween(engine::Value(base_), "localPosition", engine::Vector3(0, -length, 0), duration, delay, curve, done,
          kBodyCategory);
    done = nullptr;
  }
  // With neither part present, onDone still comes at the time the motion would have ended, so a
  // sequence built on it goes on.
  if (done) DelayedCall(delay + duration, done, {}, false, kBodyCategory);
  return delay + duration;
}

double ClawController::MoveClawBody(float length, double delay, float speed, Action onDone) {
  // Starts from the length in the scene now, so this form suits a motion that begins at once
  // rather than one planned behind another.
  float start = BodyLength();
  return MoveClawBody(start, length, delay, speed, nullptr, std::move(onDone));
}

double ClawController::RotateClaw(float& startAngle, float angle, double delay, float speed, EasePtr ease,
                                  Action onDone) {
  const double duration = Duration(startAngle, angle, speed);
  startAngle = angle;
  const EasePtr curve = ease ? ease : Tweening::Easing::Sine::easeInOut();
  engine::CallbackPtr done;
  if (onDone) done = engine::Callback::Make([onDone](const engine::Value&) { onDone(); });
  // Reports whether the finger exists, which tells the caller whether the callback found a tween
  // to ride on.
  auto turn = [&](const engine::Ref<engine::Transform>& finger, float z, const engine::CallbackPtr& callback) {
    engine::Transform* t = finger.get();
    if (!t) return false;
    const engine::Vector3 e = t->localEulerAngles();
    Tween(engine::Value(finger), "localEulerAngles", engine::Vector3(e.x, e.y, z), duration, delay, curve, callback,
          kFingersCategory);
    return true;
  };
  // The two sides mirror each other around 180, and the back fingers turn two thirds as far. Angle
  // 15 puts the front fingers at 165 and 195, the back ones near 170 and 190.
  turn(fingers_.frontLeft, 180.0f - angle, nullptr);
  turn(fingers_.backLeft, 180.0f - kBackFingerRatio * angle, nullptr);
  turn(fingers_.backRight, 180.0f + kBackFingerRatio * angle, nullptr);
  // The callback rides the front right finger.
  if (!turn(fingers_.frontRight, 180.0f + angle, done) && done)
    DelayedCall(delay + duration, done, {}, false, kFingersCategory);
  return delay + duration;
}

double ClawController::RotateClaw(float angle, double delay, float speed, Action onDone) {
  float start = FingerAngle();
  return RotateClaw(start, angle, delay, speed, nullptr, std::move(onDone));
}

double ClawController::OpenClaw(float& angle, double delay, Action onDone) {
  // Opens four times as fast as it closes: the 30 degrees from closed to open take 0.5 s here and
  // 2 s in CloseClaw.
  return RotateClaw(angle, kOpenAngle, delay, 60, nullptr, std::move(onDone));
}

double ClawController::CloseClaw(float& angle, double delay, Action onDone) {
  return RotateClaw(angle, kClosedAngle, delay, 15, nullptr, std::move(onDone));
}

double ClawController::ReleaseClaw(float& angle, double delay, Action onDone) {
  // The object is let go as soon as this is called; only the finger motion waits for the delay. To
  // release later, call the method from a callback of the step before.
  ReleaseObject();
  return RotateClaw(angle, kRestAngle, delay, 15, nullptr, std::move(onDone));
}

double ClawController::DropClaw(float& length, double delay, Action onDone) {
  // The marker's y sets how deep the claw goes at that stop: y -250 gives length 250. The stop is
  // read at the call, so the trolley must have arrived first. Without a marker the depth is 0.
  engine::Transform* marker = StopAt(currentStopIndex);
  const float depth = marker ? -marker->localPosition().y : 0.0f;
  return MoveClawBody(length, depth, delay, kBodySpeed, nullptr, std::move(onDone));
}

double ClawController::RetractClaw(float& length, double delay, Action onDone) {
  return MoveClawBody(length, 0, delay, kBodySpeed, nullptr, std::move(onDone));
}

// Does not stop a body motion already running; LoadState therefore checks for one before calling
// it.
void ClawController::RetractClawInstant() {
  float length = BodyLength();
  MoveClawBody(length, 0, 0, kInstant);
}

// The animated member shares one map with the settings "delay", "ease" and "onComplete", so the
// ease must already be chosen by the caller; the motion methods put in their default first.
void ClawController::Tween(const engine::Value& target, const std::string& member, engine::Value to, double duration,
                           double delay, const EasePtr& ease, const engine::CallbackPtr& done, const char* category) {
  engine::ValueMap options;
  options.Set(member, std::move(to));
  options.Set("delay", delay);
  options.Set("ease", Boxed(ease));
  if (done) options.Set("onComplete", engine::Value(done));
  To(target, duration, engine::Value(std::move(options)), category);
}

void ClawController::SetFingers(float angle) {
  // RotateClaw stops nothing itself, so a rotation under way would otherwise keep turning the
  // fingers away from the angle set here.
  KillTweensOf(kFingersCategory);
  float start = FingerAngle();
  RotateClaw(start, angle, 0, kInstant);
}

// --- the grip -----------------------------------------------------------------------------------------

engine::GameObject* ClawController::Held() {
  engine::GameObject* held = grabbedObject.get();
  if (!held) {
    grabbedObject = {};
    return nullptr;
  }
  engine::Transform* base = base_.get();
  if (base && !held->transform().IsChildOf(*base)) {
    // Something else took it out of the grip (a restore put it back, Qub
    // swallowed it): it is no longer held.
    grabbedObject = {};
    grabbedParent_ = {};
    return nullptr;
  }
  return held;
}

// Expects an empty grip, since it overwrites the record of whatever was held without releasing it.
void ClawController::GrabObject(engine::GameObject& object) {
  grabbedObject = engine::RefTo(object);
  lastGrabbedObject = grabbedObject;
  // Has to be read before the object moves under the base, because ReleaseObject puts it back
  // under this parent.
  grabbedParent_ = engine::RefTo(object.transform().parent());
  if (engine::Transform* base = base_.get()) object.transform().SetParent(base, true);
  if (auto* body = object.GetComponent<engine::Rigidbody>()) {
    // With gravity off and its velocity cleared, the body has no motion of its own while the base
    // carries it. ReleaseObject turns gravity and the collider back on.
    body->SetUseGravity(false);
    body->SetVelocity({});
  }
  if (auto* collider = object.GetComponent<engine::Collider>()) collider->SetEnabled(false);
  // Lifted off whatever belt it stood on: no push carries it on.
  if (auto* character = object.GetComponent<Character>()) character->ClearForceAppliers();
  if (auto* cargo = object.GetComponent<CargoController>()) cargo->DropForces();
  if (auto* crate = object.GetComponent<CrateController>()) crate->DropForces();
}

void ClawController::ReleaseObject() {
  engine::GameObject* held = Held();
  if (!held) return;
  auto* character = held->GetComponent<Character>();
  if (character) character->ResetState();
  // A null parent is normal here: a spawned copy had none when it was taken into the grip, so it
  // is released to the scene root.
  held->transform().SetParent(grabbedParent_.get(), true);
  if (auto* body = held->GetComponent<engine::Rigidbody>()) body->SetUseGravity(true);
  if (auto* collider = held->GetComponent<engine::Collider>()) collider->SetEnabled(true);
  if (character) character->ApplyRestingDepth();
  // lastGrabbedObject is left set, so ObjectsInsideLimit can still leave out the object just
  // dropped.
  grabbedObject = {};
  grabbedParent_ = {};
}

void ClawController::SpawnObject() {
  std::erase_if(objects, [](const engine::Ref<engine::GameObject>& o) { return !o; });
  if (objects.empty()) return;
  if (engine::GameObject* held = Held()) {
    // A character or a crate in the grip is never thrown away for a copy,
    // nor anything the claw picked up rather than made.
    if (held->GetComponent<Character>() || held->GetComponent<CrateController>() || held->name() != kClawObjectName)
      return;
    // The grip is emptied before the object is destroyed, so nothing that asks for it meanwhile is
    // handed an object on its way out.
    grabbedObject = {};
    grabbedParent_ = {};
    engine::Destroy(held);
  }
  SetFingers(SpawnClawRotation);

  engine::GameObject* chosen = nullptr;
  // Both branches choose at random. With RandomSpawn, each template comes up once before the bag
  // is refilled, so three templates may give B, A, C and then a new order; the other branch draws
  // afresh each time and may repeat at once.
  if (RandomSpawn) {
    // Templates can be destroyed after the bag was filled, so it is cleaned separately from
    // objects.
    std::erase_if(bag_, [](const engine::Ref<engine::GameObject>& o) { return !o; });
    if (bag_.empty()) {
      bag_ = objects;
      Assets::Scripts::Utils::ListExtensions::Shuffle(bag_, [this](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random_);
      });
    }
    chosen = bag_.front().get();
    bag_.erase(bag_.begin());
  } else {
    const int count = static_cast<int>(objects.size());
    chosen = objects[std::uniform_int_distribution<int>(0, count - 1)(random_)].get();
  }
  if (!chosen) return;
  // Made at the scene root, so that the copy is live (the templates' holder
  // is hidden), then taken into the grip.
  engine::Ref<engine::GameObject> copy = engine::Instantiate(*chosen, nullptr);
  engine::GameObject* object = copy.get();
  if (!object) return;
  // The name marks the object as made by the claw: SpawnObject will replace only such an object,
  // and the limit zone counts no other.
  object->SetName(kClawObjectName);
  GrabObject(*object);
  // Must follow GrabObject: the base is the parent by then, so the template's position within its
  // holder becomes the copy's offset from the base.
  object->transform().SetLocalPosition(chosen->transform().localPosition());
}

// --- the limit zone ----------------------------------------------------------------------------------------

void ClawController::OnLimitEnter(engine::Collider& other) {
  engine::GameObject& g = other.gameObject();
  if (g.name() != kClawObjectName) return;
  for (const auto& inside : insideLimit_)
    if (inside.get() == &g) return;
  insideLimit_.push_back(engine::RefTo(g));
}

void ClawController::OnLimitExit(engine::Collider& other) {
  engine::GameObject* g = &other.gameObject();
  // Also drops objects destroyed inside the zone, for which no exit may have come.
  std::erase_if(insideLimit_, [g](const engine::Ref<engine::GameObject>& o) { return !o || o.get() == g; });
}

int ClawController::ObjectsInsideLimit() {
  // Makes each remaining reference valid, which the loop below relies on when it uses g without a
  // null check.
  std::erase_if(insideLimit_, [](const engine::Ref<engine::GameObject>& o) { return !o; });
  engine::GameObject* held = Held();
  // Stays excluded until the next grab replaces it. With three copies in the zone, one of them
  // just dropped, the count is 2.
  engine::GameObject* last = lastGrabbedObject.get();
  int count = 0;
  for (const auto& o : insideLimit_) {
    engine::GameObject* g = o.get();
    // Counted while it lies there: not the one just let go, not the one in
    // the grip, not one swallowed or hidden.
    if (g != held && g != last && g->activeInHierarchy()) ++count;
  }
  return count;
}

// --- checkpoints ------------------------------------------------------------------------------------------------

void ClawController::SaveState() {
  TrackableBehaviour::SaveState();
  // With cpIgnore set, a restore returns the claw to its initial stop however far it had
  // travelled.
  cpStop = cpIgnore ? InitialStop : State();
  // Written after the base class has saved, so that this value is the one that stands.
  _cpState = cpStop;
}

void ClawController::LoadState() {
  TrackableBehaviour::LoadState();
  Stop(dropAO_, 0);
  Stop(moveAO_, 0);
  if (arrivalAction_) {
    // Emptied before the answer goes out, so the dropped action cannot run when the trolley
    // arrives later.
    arrivalAction_ = nullptr;
    Answer(std::exchange(arrivalCallback_, nullptr));
  }
  // A character is never carried out of a restore: the characters go back
  // to their own checkpoint places.
  if (engine::GameObject* held = Held(); held && held->GetComponent<Character>()) ReleaseObject();
  // What is at rest is put back now; motions under way finish, clear their
  // flags and answer (two tweens never fight over one part).
  if (!HasActiveTweens(kBodyCategory)) RetractClawInstant();
  // Only a resting trolley is moved, since a new plan would kill legs that are meant to finish.
  // The instant leg sets the current stop and state through LegArrived.
  if (!isMoovingToStop && ValidStop(cpStop)) {
    BeginRailPlan(nullptr);
    float x = TrolleyX();
    GoTo(x, cpStop, true, 0);
  }
}
