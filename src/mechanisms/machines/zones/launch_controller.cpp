/*
 * Gives FatQub a signed launch distance while he stands in an edge's zone and sets it back to 0
 * when he leaves. Entering either zone measures from that edge to the opposite one, and both zones
 * share one exit handler.
 */
#include "mechanisms/machines/zones/launch_controller.hpp"

#include "characters/fat_qub.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"

void LaunchController::OnStarted() {
  zones_.Clear();
  leftEdge = MechanismParts::Child(*this, "LeftEdge");
  rightEdge = MechanismParts::Child(*this, "RightEdge");
  leftEdgeLaunchActivator = MechanismParts::ChildComponent<TriggerActivator>(*this, &transform(), "LeftEdge");
  rightEdgeLaunchActivator = MechanismParts::ChildComponent<TriggerActivator>(*this, &transform(), "RightEdge");
  engine::Ref<LaunchController> self = engine::RefTo(*this);
  // One handler serves both exits because clearing the distance doesn't depend on the edge.
  auto leave = [self](TriggerActivator& z, Character& c) {
    if (LaunchController* me = self.get()) me->DeactivateLaunch(z, c);
  };
  if (TriggerActivator* zone = leftEdgeLaunchActivator.get()) {
    zones_.Add(*zone, &TriggerActivator::TriggerEnter, [self](TriggerActivator& z, Character& c) {
      if (LaunchController* me = self.get()) me->ActivateLaunchLeft(z, c);
    });
    zones_.Add(*zone, &TriggerActivator::TriggerExit, leave);
  }
  if (TriggerActivator* zone = rightEdgeLaunchActivator.get()) {
    zones_.Add(*zone, &TriggerActivator::TriggerEnter, [self](TriggerActivator& z, Character& c) {
      if (LaunchController* me = self.get()) me->ActivateLaunchRight(z, c);
    });
    zones_.Add(*zone, &TriggerActivator::TriggerExit, leave);
  }
}

void LaunchController::ActivateLaunchLeft(TriggerActivator&, Character& character) {
  ActivateLaunch(character, leftEdge.get(), rightEdge.get());
}

void LaunchController::ActivateLaunchRight(TriggerActivator&, Character& character) {
  ActivateLaunch(character, rightEdge.get(), leftEdge.get());
}

// Only the horizontal gap counts, and its sign gives the direction: with edges at x 100 and 400,
// the left one sets 300 and the right one -300. If an edge is missing, the distance he had is
// kept.
void LaunchController::ActivateLaunch(Character& character, const engine::Transform* from, const engine::Transform* to) {
  auto* fat = dynamic_cast<FatQub*>(&character);
  if (!fat || !from || !to) return;
  fat->SetLaunchDistance(to->position().x - from->position().x);
}

// Leaving either zone clears the distance, whichever zone set it.
void LaunchController::DeactivateLaunch(TriggerActivator&, Character& character) {
  if (auto* fat = dynamic_cast<FatQub*>(&character)) fat->SetLaunchDistance(0);
}
