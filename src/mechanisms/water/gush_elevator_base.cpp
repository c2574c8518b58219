/*
 * Drives a water column, the part it carries, its foam and the shaking cover. FindParts has to run
 * before the rest, since it takes the rest position, foam scale and collider width that later
 * steps start from. Moves and foam run as tweens in separate categories, so a move can be
 * cancelled without touching the foam; the shake is stepped by ShakeCover instead, after
 * StartShake and until ArriveAtRest. CurrentStop is read here but set by the derived class.
 */
#include "mechanisms/water/gush_elevator_base.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"
#include "mechanisms/water/water_parts.hpp"
#include "tween/easing/quad.hpp"

using Tweening::Easing::Quad;

const std::shared_ptr<GushElevatorBase::Ease>& GushElevatorBase::easeOut() { return Quad::easeOut(); }
const std::shared_ptr<GushElevatorBase::Ease>& GushElevatorBase::easeInOut() { return Quad::easeOut(); }

void GushElevatorBase::FindParts(const engine::Transform* root, std::string_view foamParent) {
  const std::string foam(foamParent);
  elevatorBase = MechanismParts::Child(*this, root, "Move");
  stops = WaterParts::Stops(MechanismParts::Child(*this, root, "Stops").get());
  manholeCover = MechanismParts::Child(*this, root, "Move/TampaBueiro");
  // Taken before any shake moves the cover: ShakeCover measures its swing from this height and
  // ArriveAtRest puts the cover back here.
  if (const engine::Transform* cover = manholeCover.get()) manholeCoverPosition = cover->localPosition();
  topGush = WaterParts::Particles(*this, MechanismParts::Child(*this, root, foam + "/EspumaCima"));
  // The foam must be at full size here, because the foam methods scale from this value and would
  // treat a shrunken one as full.
  if (const engine::ParticleSystem* p = topGush.get()) TopGushScale = p->transform().localScale();
  // The jet's own spray runs as the level data set it up; the jet only
  // draws it longer or shorter.
  risingGush = WaterParts::Particles(*this, MechanismParts::Child(*this, root, "JatoAgua/JatoSobe"), true, false);
  fallingGush = WaterParts::Particles(*this, MechanismParts::Child(*this, root, foam + "/JatoDesce"), true, false);
  gushShadows = WaterParts::Matching(MechanismParts::Child(*this, root, "JatoAgua").get(), "SombraJato");
  topGushShadow = MechanismParts::Child(*this, root, "SombraJatoTampa");
  gushRenderers = {fallingGush, risingGush};
  if (engine::BoxCollider* box = gameObject().GetComponent<engine::BoxCollider>()) {
    boxCollider = engine::RefTo(*box);
    colliderWidth = box->size().x;
    MechanismParts::FollowFold(*box);
  } else {
    engine::log::Error("{} '{}': no box collider for the jet", TypeName(), gameObject().Path());
  }
  if (stops.empty()) engine::log::Error("{} '{}': no stops under \"Stops\"", TypeName(), gameObject().Path());
}

// Reads CurrentStop as the stop being left, so it must be called before that changes. From 0 to 2
// gives out, from 1 to 2 in-out, and a move to 0 gives in wherever it began.
std::shared_ptr<GushElevatorBase::Ease> GushElevatorBase::EaseFor(std::int32_t stopIndex) const {
  if (stopIndex == 0) return Quad::easeIn();
  return CurrentStop != 0 ? Quad::easeInOut() : Quad::easeOut();
}

engine::Ref<engine::Transform> GushElevatorBase::Foam() const {
  const engine::ParticleSystem* p = topGush.get();
  return p ? engine::RefTo(p->transform()) : engine::Ref<engine::Transform>();
}

// The index isn't checked here, so callers must pass one inside the list. A stop whose part is
// gone counts as height 0 at the world origin. For a stop with local y 128 the shadows get y scale
// 6.4 and centre 64, the collider height 128 and centre 64, and the drawn length becomes 2.
void GushElevatorBase::Rise(std::int32_t stopIndex, double seconds, const std::shared_ptr<Ease>& ease,
                            const engine::CallbackPtr& onDone, const std::string& category) {
  const engine::Transform* stop = stops[static_cast<std::size_t>(stopIndex)].get();
  const engine::Vector3 p = stop ? stop->position() : engine::Vector3();
  const float y = stop ? stop->localPosition().y : 0.0f;
  const engine::Value eased = engine::Value::Box(ease);
  if (elevatorBase)
    To(engine::Value(elevatorBase), seconds, Tweening::OptionList{{"position", p}, {"ease", eased}}, category);
  for (const auto& shadow : gushShadows) {
    if (!shadow) continue;
    To(engine::Value(shadow), seconds,
       Tweening::OptionList{{"localScale", engine::Vector3(1, y / kShadowUnit, 1)},
                            {"localPosition", engine::Vector3(0, y / 2, 0)},
                            {"ease", eased}},
       category);
  }
  if (boxCollider) {
    // At rest the column has no height: its zone is off until it rises.
    const engine::Value fold(MechanismParts::FollowsFold(boxCollider));
    To(engine::Value(boxCollider), seconds,
       Tweening::OptionList{{"size", engine::Vector3(colliderWidth, y, kColliderDepth)},
                            {"center", engine::Vector3(0, y / 2, 0)},
                            {"ease", eased},
                            {"onUpdate", fold},
                            {"onComplete", fold}},
       category);
  }
  GrowGush(*this, GushRenderers::For(y), seconds, 0, ease, onDone, category);
}

void GushElevatorBase::StartFoam(double seconds) {
  // A fade still pending from an earlier return must not put this foam out.
  KillTweensOf(kFoam);
  const engine::Ref<engine::Transform> foam = Foam();
  if (engine::Transform* f = foam.get()) {
    f->SetLocalScale(TopGushScale * kFoamSmall);
    WaterParts::Play(topGush);
    To(engine::Value(foam), seconds, Tweening::OptionList{{"localScale", TopGushScale}}, kFoam);
  }
  StartShake();
}

void GushElevatorBase::FadeFoam(double seconds, const std::shared_ptr<Ease>& ease) {
  KillTweensOf(kFoam);
  const engine::Ref<GushElevatorBase> self = engine::RefTo(*this);
  DelayedCall(
      seconds,
      [self](const engine::Value&) {
        if (GushElevatorBase* e = self.get()) WaterParts::Stop(e->topGush);
      },
      {}, false, kFoam);
  const engine::Ref<engine::Transform> foam = Foam();
  if (engine::Transform* f = foam.get()) {
    f->SetLocalScale(TopGushScale);
    To(engine::Value(foam), seconds,
       Tweening::OptionList{{"localScale", TopGushScale * kFoamSmall}, {"ease", engine::Value::Box(ease)}}, kFoam);
  }
}

// Cancels the foam tweens first, or they would go on changing the scale set here.
void GushElevatorBase::SettleFoam(bool up) {
  KillTweensOf(kFoam);
  if (engine::Transform* f = Foam().get()) f->SetLocalScale(up ? TopGushScale : TopGushScale * kFoamSmall);
  if (up)
    WaterParts::Play(topGush);
  else
    WaterParts::Stop(topGush, true);
}

// Resets directions and amplitudes only; the cover keeps its tilt. One that landed at 5.2 degrees
// is already past the first limit of 1, so its turn reverses on the first frame.
void GushElevatorBase::StartShake() {
  isShaking = true;
  shakeDirection = 1;
  shakeRotDirection = 1;
  destination = 1;
  rotDestination = 1;
}

void GushElevatorBase::ArriveAtRest(bool instant) {
  isShaking = false;
  engine::Transform* cover = manholeCover.get();
  if (!cover) return;
  if (instant) {
    cover->SetLocalPosition(manholeCoverPosition);
    cover->SetLocalEulerAngles({});
    return;
  }
  // The shake left the cover up to a unit off its rest line; it lands back
  // on it, so that nobody walking onto it catches on the seam. Only the
  // tilt stays, tipped a little further by the landing.
  cover->SetLocalPosition(manholeCoverPosition);
  engine::Vector3 angles = cover->localEulerAngles();
  // A tilt of 4 becomes 5.2 and one of -4 becomes -5.2, so the sign has to be right before
  // scaling.
  angles.z = WaterParts::Signed(angles.z) * kLandingTilt;
  cover->SetLocalEulerAngles(angles);
}

void GushElevatorBase::ShakeCover(float vertical, float turn) {
  engine::Transform* cover = manholeCover.get();
  if (!cover) return;
  const float dt = static_cast<float>(engine::Time::deltaTime());
  const float amplitude = std::fabs(destination) * vertical;
  engine::Vector3 p = cover->localPosition();
  p.y += amplitude * dt * static_cast<float>(shakeDirection) * kShakeSpeed;
  cover->SetLocalPosition(p);
  engine::Vector3 angles = cover->localEulerAngles();
  angles.z += std::fabs(rotDestination) * dt * static_cast<float>(shakeRotDirection) * kTurnSpeed * turn;
  cover->SetLocalEulerAngles(angles);

  // Multiplying by the direction lets one test serve both ends, and a cover already heading back
  // doesn't reverse again until the far side. With vertical 1 and frames of 0.02 s the offset goes
  // 0.6, 1.2, which passes 1 and turns it, then 0.6, 0, -0.6, -1.2 and back up.
  if ((p.y - manholeCoverPosition.y) * static_cast<float>(shakeDirection) > amplitude) {
    shakeDirection = -shakeDirection;
    // A whole number from 1 up to but not including 2: always 1.
    destination = static_cast<float>(engine::Random::Range(1, 2) * shakeDirection);
  }
  if (WaterParts::Signed(angles.z) * static_cast<float>(shakeRotDirection) > std::fabs(rotDestination)) {
    shakeRotDirection = -shakeRotDirection;
    // Whole degrees from 3 to 5. The size sets the speed as well as the limit: with turn 1, a
    // limit of 4 turns at 72 degrees per second.
    rotDestination = static_cast<float>(engine::Random::Range(3, 6) * shakeRotDirection);
  }
}

// During a move CurrentStop is already the target, so a save made then stores where the jet is
// going, not where it is.
void GushElevatorBase::SaveState() {
  TrackableBehaviour::SaveState();
  cpStop = cpIgnore ? StartingStop : CurrentStop;
  _cpState = cpStop;
}

// The flag is read when the call runs, so a publish bypasses SetState only while restoring_ is
// still set.
void GushElevatorBase::Publish(std::int32_t stop) {
  if (restoring_)
    _state = stop;
  else
    SetState(stop);
}
