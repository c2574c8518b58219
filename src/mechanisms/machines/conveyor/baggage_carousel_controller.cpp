/*
 * Drives a belt whose speed eases towards a target and tells listeners how hard it pushes.
 * Creation finds the child parts and lays them out for the chosen mirroring. Ramped commands
 * change the switch or the direction; OnFrame then moves currentSpeed towards SettledSpeed,
 * animates the track and screw, and releases the callback held in pending_ once the belt is close
 * enough. PublishForce compares the push with the last one raised, so code that changes IsActive
 * or currentSpeed has to call it afterwards.
 */
#include "mechanisms/machines/conveyor/baggage_carousel_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/machines/doors/mechanism_package.hpp"

namespace {

constexpr const char* kRedLamp = "luzVermelha";
constexpr const char* kGreenLamp = "luzVerde";

// x made |x| with the given sign.
float PointTo(float x, float sign) { return std::fabs(x) * sign; }

// A z angle in [-180, 180], made |z| with the given sign.
float PointZTo(float z, float sign) {
  // Folding comes before the sign: 350 becomes -10, so a positive sign gives 10. Taking the
  // magnitude of 350 directly would tilt the part the other way.
  z = std::fmod(z, 360.0f);
  if (z > 180.0f) z -= 360.0f;
  if (z < -180.0f) z += 360.0f;
  return std::fabs(z) * sign;
}

// A null transform or a missing component gives an empty reference, which users of the parts test
// before use.
template <class T>
engine::Ref<T> ComponentOf(engine::Transform* t) {
  if (!t) return {};
  T* c = t->gameObject().GetComponent<T>();
  return c ? engine::RefTo(*c) : engine::Ref<T>();
}

}  // namespace

// --- creation -----------------------------------------------------------------------

void BaggageCarouselController::OnCreated() {
  TrackableBehaviour::OnCreated();
  initialActive_ = IsActive;
  // Layout needs the references and trackWidth found here, and it sets direction, which the
  // checkpoint copy below reads.
  FindParts();
  Layout();
  cpActive = IsActive;
  cpDirection = direction;
  // Records the starting push without raising ForceChanged; later calls to PublishForce compare
  // against it.
  publishedForce_ = Force();
  ShowLamp();
}

void BaggageCarouselController::FindParts() {
  auto child = [this](std::string_view path) -> engine::Transform* {
    engine::Transform* t = transform().Find(path);
    if (!t) engine::log::Error("BaggageCarouselController '{}': no child \"{}\"", gameObject().Path(), path);
    return t;
  };
  trackBase_ = ComponentOf<engine::Sprite>(child("Base"));
  track_ = ComponentOf<engine::Sprite>(child("Setas"));
  engine::Transform* device = child("Aparelho");
  device_ = engine::RefTo(device);
  lamp_ = ComponentOf<engine::Sprite>(device ? device->Find("Luz") : nullptr);
  if (device && !lamp_) engine::log::Error("BaggageCarouselController '{}': no lamp \"Aparelho/Luz\"", gameObject().Path());
  screw_ = engine::RefTo(child("Parafuso"));
  rampUp_ = engine::RefTo(child("ColliderSobe"));
  rampDown_ = engine::RefTo(child("ColliderDesce"));

  if (engine::Sprite* track = track_.get()) {
    // This width is the length after which the scroll in OnFrame wraps. It stays 0 without a track
    // sprite, and the scroll then stands still.
    trackSpriteWidth = track->untrimmedSize().x;
    trackHeight = track->dimensions().y;
  }
  if (engine::Sprite* base = trackBase_.get()) trackWidth = base->dimensions().x;
  if (engine::Sprite* lamp = lamp_.get()) {
    redLampId_ = lamp->GetSpriteIdByName(kRedLamp);
    greenLampId_ = lamp->GetSpriteIdByName(kGreenLamp);
  }
}

void BaggageCarouselController::Layout() {
  // Signs are applied to magnitudes rather than multiplied in, so running the layout again does
  // not flip a part back.
  const float s = Mirror();
  direction = static_cast<float>(InitialDirection);

  if (engine::Transform* screw = screw_.get()) {
    engine::Vector3 p = screw->localPosition();
    screw->SetLocalPosition({PointTo(p.x, s), p.y, p.z});
  }
  if (engine::Sprite* track = track_.get()) {
    engine::Vector3 scale = track->scale();
    track->SetScale({PointTo(scale.x, -s), scale.y, scale.z});
    engine::Vector3 p = track->transform().localPosition();
    track->transform().SetLocalPosition({PointTo(p.x, s), p.y, p.z});
    track->SetDimensions({trackWidth, track->dimensions().y});
  }
  if (engine::Sprite* base = trackBase_.get()) {
    engine::Vector3 scale = base->scale();
    base->SetScale({PointTo(scale.x, s), scale.y, scale.z});
  }
  if (engine::BoxCollider* box = gameObject().GetComponent<engine::BoxCollider>()) {
    // With a trackWidth of 200 the box is 184.2 wide and centred at 99.8, or at -99.8 when
    // inverted.
    box->SetSize({trackWidth - 15.8f, box->size().y, 600.0f});
    box->SetCenter({s * (trackWidth * 0.5f - 0.2f), -2.0f, 0.0f});
  }
  engine::Transform* up = rampUp_.get();
  if (up) {
    engine::Vector3 e = up->localEulerAngles();
    up->SetLocalEulerAngles({e.x, e.y, PointZTo(e.z, s)});
    engine::Vector3 p = up->localPosition();
    up->SetLocalPosition({PointTo(p.x, -s), p.y, p.z});
  }
  // The down ramp is derived from the up ramp, so that one must be placed first. With trackWidth
  // 200 and the up ramp at -10, this one lands at 210; inverted, they sit at 10 and -210.
  if (engine::Transform* down = rampDown_.get(); down && up) {
    engine::Vector3 e = up->localEulerAngles();
    down->SetLocalEulerAngles({e.x, e.y, PointZTo(e.z, -s)});
    engine::Vector3 p = up->localPosition();
    down->SetLocalPosition({s * trackWidth - p.x, p.y, 0.0f});
  }
  if (engine::Transform* device = device_.get()) {
    engine::Vector3 p = device->localPosition();
    device->SetLocalPosition({PointTo(p.x, s), p.y, p.z});
    engine::Vector3 scale = device->localScale();
    device->SetLocalScale({PointTo(scale.x, s), scale.y, scale.z});
  }
}

// --- the belt ---------------------------------------------------------------------------

float BaggageCarouselController::Force() const { return IsActive ? currentSpeed * Mirror() : 0.0f; }

void BaggageCarouselController::SetCurrentSpeed(float value) {
  if (value == currentSpeed) return;
  currentSpeed = value;
  PublishForce();
}

void BaggageCarouselController::PublishForce() {
  const float force = Force();
  if (force == publishedForce_) return;
  // Stored before the handlers run, so a handler that causes another publish is compared with the
  // new push, not the old one.
  publishedForce_ = force;
  forceChanged_.Invoke(force);
}

float BaggageCarouselController::SettledSpeed() const { return IsActive ? direction * Speed : 0.0f; }

int BaggageCarouselController::SettledState() const {
  if (!IsActive) return 0;
  // A belt set to Left has direction -1; inverted, it settles in state 1, matching the side it
  // pushes to.
  return static_cast<int>(std::lround(direction * Mirror()));
}

engine::Vector3 BaggageCarouselController::TrackPosition() const {
  engine::Sprite* base = trackBase_.get();
  return base ? base->transform().localPosition() : engine::Vector3();
}

float BaggageCarouselController::TrackWidth() const {
  engine::Sprite* base = trackBase_.get();
  return base ? base->dimensions().x : 0.0f;
}

void BaggageCarouselController::ShowLamp() {
  engine::Sprite* lamp = lamp_.get();
  if (!lamp) return;
  // A belt that is switched off stays red while it is still slowing down.
  const bool green = !IsActive && std::fabs(currentSpeed) < kSettleGap;
  const int id = green ? greenLampId_ : redLampId_;
  if (id >= 0) {
    if (lamp->spriteId() != id) lamp->SetSprite(id);
  } else if (const char* name = green ? kGreenLamp : kRedLamp; lamp->CurrentSpriteName() != name) {
    lamp->SetSprite(std::string_view(name));
  }
}

void BaggageCarouselController::OnFrame() {
  ShowLamp();
  // A stopped belt snaps to exactly 0 and returns early, so the track and screw do not creep
  // through the last units of the ramp.
  if (!IsActive && std::fabs(currentSpeed) < kSettleGap) {
    Settle();
    SetCurrentSpeed(0);
    SetState(0);
    return;
  }
  const float target = SettledSpeed();
  const float gap = target - currentSpeed;
  // State changes only here, so it keeps its old value during a ramp. Settling also stops the
  // moving sound, which therefore covers the ramp and not the steady run.
  if (std::fabs(gap) < kSettleGap) {
    Settle();
    SetState(SettledState());
  }
  // Acceleration is the part of the gap closed per 1/60 s: compounded over
  // the frame's game time, so a paused game holds the belt and any frame
  // rate ramps as 60 frames a second do.
  const double dt = engine::Time::deltaTime();
  // With Acceleration 0.05, a frame of 1/60 s closes 5% of the gap, 2.5 when starting from 0
  // towards 50, and a frame of 1/30 s closes 9.75%. The clamp keeps the base from going negative,
  // where a fractional power gives NaN.
  const double keep = std::pow(1.0 - std::clamp(static_cast<double>(Acceleration), 0.0, 1.0), dt * kStepRate);
  SetCurrentSpeed(currentSpeed + gap * static_cast<float>(1.0 - keep));

  // The remainder keeps the sign of the offset, so it runs from just above minus one sprite width
  // to just below plus one. The guard avoids a remainder by zero, which is NaN.
  if (trackSpriteWidth > 0) trackOffset = std::fmod(trackOffset + currentSpeed * static_cast<float>(dt), trackSpriteWidth);
  // The screw turns with the belt as seen in the level, so that a mirrored
  // belt turns it the other way.
  if (engine::Transform* screw = screw_.get())
    screw->Rotate({0, 0, currentSpeed * Mirror() * kScrewDegreesPerUnit * static_cast<float>(dt * kStepRate)});
  // The arrows scroll by resizing the track: with trackWidth 200 and a sprite width of 20, the
  // drawn width stays between 160 and 200.
  if (engine::Sprite* track = track_.get())
    track->SetDimensions({trackWidth + trackOffset - trackSpriteWidth, trackHeight});
}

void BaggageCarouselController::Settle() {
  AnswerPending();
  if (movingAO_) Stop(movingAO_, kMovingSoundFade);
}

// --- commands -------------------------------------------------------------------------------

void BaggageCarouselController::Execute(const engine::ValueMapPtr& state) {
  if (!state) return;
  // Each package overwrites this flag, so the latest one decides how SaveState stores the belt.
  // Calling the switch methods directly leaves it as it was.
  cpIgnore = MechanismPackage::IgnoreCheckpoint(state, *this);
  ExecuteAction(MechanismPackage::Action(state), MechanismPackage::OnComplete(state));
}

void BaggageCarouselController::ExecuteAction(const std::string& action, const engine::CallbackPtr& callback) {
  if (action == "SwitchDirection") {
    SwitchDirection(callback);
  } else if (action == "SwitchActive") {
    SwitchActive(callback);
  } else if (callback) {
    // Nothing to do: a switch waiting for the answer is released at once.
    callback->Invoke(engine::Value());
  }
}

void BaggageCarouselController::SwitchDirection(const engine::CallbackPtr& callback) {
  // Only the target flips. A belt at -50 slows through 0 to reach 50, and the push follows as
  // OnFrame changes the speed.
  direction = -direction;
  KeepPending(callback);
  Play(movingAO_, MovingSound);
}

void BaggageCarouselController::SwitchActive(const engine::CallbackPtr& callback) {
  IsActive = !IsActive;
  // Switching off removes the push at once, although currentSpeed still has to ramp down.
  // Switching on again mid-ramp brings back the push of the speed that is left.
  PublishForce();
  KeepPending(callback);
  if (IsActive) {
    Play(movingAO_, MovingSound);
  } else {
    Stop(movingAO_, kMovingSoundFade);
    Play(stoppingAO_, StoppingSound);
  }
}

void BaggageCarouselController::SetActive(bool active, bool instant, const engine::CallbackPtr& callback) {
  IsActive = active;
  if (!instant) {
    PublishForce();
    KeepPending(callback);
    return;
  }
  SettleNow(callback);
}

void BaggageCarouselController::SettleNow(const engine::CallbackPtr& callback) {
  AnswerPending();
  // Written directly because SetCurrentSpeed returns early on an equal speed. A belt switched back
  // on while still at its target speed would then never publish its push.
  currentSpeed = SettledSpeed();
  PublishForce();
  SetState(SettledState());
  if (callback) callback->Invoke(engine::Value());
}

void BaggageCarouselController::SetDirection(float dir, bool instant, const engine::CallbackPtr& callback) {
  // Only the sign of dir counts; how fast the belt runs comes from Speed.
  direction = engine::mathf::Sign(dir);
  if (!instant) {
    KeepPending(callback);
    return;
  }
  SettleNow(callback);
}

void BaggageCarouselController::KeepPending(const engine::CallbackPtr& callback) {
  AnswerPending();
  pending_ = callback;
  needCallback = true;
}

void BaggageCarouselController::AnswerPending() {
  if (!needCallback) return;
  // The flag is cleared and the callback moved out before the call, so a callback that starts
  // another switch can store its own without having it lost.
  needCallback = false;
  engine::CallbackPtr callback = std::move(pending_);
  pending_.reset();
  if (callback) callback->Invoke(engine::Value());
}

// --- checkpoints --------------------------------------------------------------------------------

void BaggageCarouselController::SaveState() {
  TrackableBehaviour::SaveState();
  // After a command that asked to be left out of checkpoints, the belt is
  // saved as it started: switch and direction both.
  cpActive = cpIgnore ? initialActive_ : IsActive;
  cpDirection = cpIgnore ? static_cast<float>(InitialDirection) : direction;
  // Saves the settled speed, not the one reached so far: a belt at -20 on its way to -50 is
  // restored at -50.
  cpCurrSpeed = cpActive ? cpDirection * Speed : 0.0f;
  // The slot holds what the restore will publish.
  _cpState = cpActive ? static_cast<int>(std::lround(cpDirection * Mirror())) : 0;
}

void BaggageCarouselController::LoadState() {
  TrackableBehaviour::LoadState();
  Stop(movingAO_, 0);
  Stop(stoppingAO_, 0);
  KillAllTweens();
  // Answered before the saved values are written, so anything the callback changes on the switch,
  // direction or speed is overwritten by the checkpoint.
  AnswerPending();
  IsActive = cpActive;
  direction = cpDirection;
  currentSpeed = cpCurrSpeed;
  PublishForce();
  ShowLamp();
}
