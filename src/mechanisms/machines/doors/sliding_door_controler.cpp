/*
 * Gives the two-part sliding door its parts, switches and poses by overriding steps of its base
 * class. FindParts fills the references the other two steps read; BeginMotion flips collider and
 * lamps at once, while MoveParts starts the tweens. Each part is tested before use, so a door
 * lacking one still moves the rest.
 */
#include "mechanisms/machines/doors/sliding_door_controler.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "mechanisms/machines/doors/door_controler.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"
#include "tween/easing/linear.hpp"

using Assets::Scripts::Utils::TweenUtils;

const TweenUtils::EasePtr& SlidingDoorControler::easeOut() {
  static const TweenUtils::EasePtr ease = Tweening::Easing::Linear::ease();
  return ease;
}

const TweenUtils::EasePtr& SlidingDoorControler::easeInOut() { return easeOut(); }

void SlidingDoorControler::FindParts() {
  door = MechanismParts::Child(*this, "PortaMove");
  // Sought below the door, so the door has to be found first.
  doorBottom = MechanismParts::Child(*this, door.get(), "PortaMoveSobe");
  doorCollider = MechanismParts::Child(*this, "Colisao");
  gears = MechanismParts::ChildrenMatching(transform(), DoorControler::kGearPattern);
  movementParticles = MechanismParts::ComponentsOf<engine::ParticleSystem>(
      MechanismParts::ChildrenMatching(transform(), DoorControler::kDustPattern));
}

void SlidingDoorControler::BeginMotion(DoorStates state) {
  const bool open = state == DoorStates::Opened;
  // The whole collider object is switched, not just its component, and any state other than Opened
  // counts as closed.
  if (engine::Transform* c = doorCollider.get()) c->gameObject().SetActive(!open);
  if (engine::GameObject* lamp = ActiveLightDoor.get()) lamp->SetActive(open);
  if (engine::GameObject* lamp = DeactiveLightDoor.get()) lamp->SetActive(!open);
}

void SlidingDoorControler::MoveParts(DoorStates state, double duration) {
  const bool open = state == DoorStates::Opened;
  const engine::Value ease = engine::Value::Box(MotionEase());
  if (door)
    To(engine::Value(door), duration,
       Tweening::OptionList{{"localPosition", open ? kOpenedDoor : kClosedDoor}, {"ease", ease}});
  // This pose is relative to the door, so the two motions add up: on opening, the bottom rises 10
  // (from -23 to -13) inside a door that itself goes from -46 to -42.
  if (doorBottom)
    To(engine::Value(doorBottom), duration,
       Tweening::OptionList{{"localPosition", open ? kOpenedBottom : kClosedBottom}, {"ease", ease}});
}
