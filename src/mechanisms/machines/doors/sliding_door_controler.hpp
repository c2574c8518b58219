#pragma once
// The sliding door of two parts: "PortaMove" slides to a fixed local pose
// and its lower part "PortaMoveSobe" rises or drops inside it, in a
// straight line. As a motion starts, the blocking collider "Colisao" is
// switched on for Closed and off for Opened, and the lamps show where the
// door is going (ActiveLightDoor lit for Opened, DeactiveLightDoor for
// Closed).
//
// Every command runs the whole motion, even to the state it is in. Only a
// real motion ends with the knock: the snap at start-up or at a restore is
// silent.

#include "engine/core/math.hpp"
#include "mechanisms/machines/doors/door_controler_base.hpp"

namespace engine {
class GameObject;
}

class SlidingDoorControler : public DoorControlerBase {
 public:
  static constexpr engine::Vector3 kOpenedDoor{-3, -42, 66};
  static constexpr engine::Vector3 kOpenedBottom{0, -13, 1};
  static constexpr engine::Vector3 kClosedDoor{8, -46, 44};
  static constexpr engine::Vector3 kClosedBottom{0, -23, 1};

  // --- level data ---------------------------------------------------------------
  engine::Ref<engine::GameObject> ActiveLightDoor;
  engine::Ref<engine::GameObject> DeactiveLightDoor;

  // --- parts ----------------------------------------------------------------------
  engine::Ref<engine::Transform> door;
  engine::Ref<engine::Transform> doorBottom;
  engine::Ref<engine::Transform> doorCollider;

  // Linear.ease.
  static const Assets::Scripts::Utils::TweenUtils::EasePtr& easeOut();
  static const Assets::Scripts::Utils::TweenUtils::EasePtr& easeInOut();

 protected:
  void FindParts() override;
  bool IsAlreadyAt(DoorStates /*state*/) const override { return false; }
  void BeginMotion(DoorStates state) override;
  void MoveParts(DoorStates state, double duration) override;
  bool KnocksAtInstantStart() const override { return false; }
  const Assets::Scripts::Utils::TweenUtils::EasePtr& MotionEase() const override { return easeInOut(); }
};
