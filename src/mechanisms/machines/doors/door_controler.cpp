/*
 * Supplies what is particular to the stone door: which children are its parts, and the tween that
 * slides the door to a marker. DoorControlerBase calls FindParts once at start-up and MoveParts
 * for each motion, and does the timing, sounds and ending itself.
 */
#include "mechanisms/machines/doors/door_controler.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"
#include "tween/easing/sine.hpp"

using Assets::Scripts::Utils::TweenUtils;

const TweenUtils::EasePtr& DoorControler::easeOut() {
  static const TweenUtils::EasePtr ease = Tweening::Easing::Sine::easeIn();
  return ease;
}

const TweenUtils::EasePtr& DoorControler::easeInOut() { return easeOut(); }

void DoorControler::FindParts() {
  door = MechanismParts::Child(*this, "PortaSprite");
  opened = MechanismParts::Child(*this, "Opened");
  closed = MechanismParts::Child(*this, "Closed");
  // The pattern needs a digit: "Engrenagem2" and "Engrenagem-2" match, plain "Engrenagem" does
  // not.
  gears = MechanismParts::ChildrenMatching(transform(), kGearPattern);
  movementParticles =
      MechanismParts::ComponentsOf<engine::ParticleSystem>(MechanismParts::ChildrenMatching(transform(), kDustPattern));
}

void DoorControler::MoveParts(DoorStates state, double duration) {
  const engine::Transform* marker = (state == DoorStates::Opened ? opened : closed).get();
  // Without a marker or a door nothing slides, but the base's timer still ends the motion and
  // answers the command.
  if (!marker || !door) return;
  // The target is the marker's world position at the start of the motion; a marker that moves
  // later is not followed.
  To(engine::Value(door), duration,
     Tweening::OptionList{{"position", marker->position()}, {"ease", engine::Value::Box(MotionEase())}});
}
