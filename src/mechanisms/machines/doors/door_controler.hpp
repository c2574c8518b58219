#pragma once
// The stone door: its sprite "PortaSprite" slides between the markers
// "Opened" and "Closed" (world positions) over Duration seconds, easing in,
// while its own gears ("Engrenagem" with a number) turn and its dust
// ("PoeiraPorta...") rises.
//
// A door at rest in the asked state does nothing, so one that starts
// Closed stays where the level placed it; one that starts Opened snaps to
// "Opened" and knocks once. A door caught half-way (a restore during a
// motion) always completes its snap.

#include "mechanisms/machines/doors/door_controler_base.hpp"

class DoorControler : public DoorControlerBase {
 public:
  static constexpr const char* kGearPattern = R"(Engrenagem-?\d+)";
  static constexpr const char* kDustPattern = "PoeiraPorta.*";

  engine::Ref<engine::Transform> door;
  engine::Ref<engine::Transform> opened;
  engine::Ref<engine::Transform> closed;

  // Sine.easeIn.
  static const Assets::Scripts::Utils::TweenUtils::EasePtr& easeOut();
  static const Assets::Scripts::Utils::TweenUtils::EasePtr& easeInOut();

 protected:
  void FindParts() override;
  bool IsAlreadyAt(DoorStates state) const override { return state == currentState && !IsMoving(); }
  void MoveParts(DoorStates state, double duration) override;
  bool KnocksAtInstantStart() const override { return true; }
  const Assets::Scripts::Utils::TweenUtils::EasePtr& MotionEase() const override { return easeInOut(); }
};
