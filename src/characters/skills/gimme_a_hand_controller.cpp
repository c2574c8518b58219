/*
 * Relays a zone's arrivals and departures into two fields of Tuxa. OnStarted subscribes and keeps
 * the tokens that OnDestroyed hands back.
 */
#include "characters/skills/gimme_a_hand_controller.hpp"

#include "characters/tuxa.hpp"
#include "engine/core/game_object.hpp"

void GimmeAHandController::OnStarted() {
  ICharacterZone* zone = gameObject().GetComponent<ICharacterZone>();
  // Assigned before the null check, so a handle set earlier is replaced even when this object has
  // no zone.
  launchActivator = engine::RefTo(zone);
  if (!zone) return;
  // Weak handles both ways: a zone that outlives this behaviour (or the
  // reverse) calls nothing freed.
  engine::Ref<GimmeAHandController> self = engine::RefTo(*this);
  engine::Ref<ICharacterZone> from = launchActivator;
  enterToken = zone->SubscribeZoneEnter([self, from](Character& c) {
    auto* me = self.get();
    auto* z = from.get();
    if (me && z) me->ActivateLaunch(*z, c);
  });
  exitToken = zone->SubscribeZoneExit([self, from](Character& c) {
    auto* me = self.get();
    auto* z = from.get();
    if (me && z) me->DeactivateLaunch(*z, c);
  });
  subscribed = true;
}

void GimmeAHandController::OnDestroyed() {
  // Without a subscription the tokens are only default values and must not be handed to a zone.
  if (!subscribed) return;
  subscribed = false;
  if (auto* zone = launchActivator.get()) {
    zone->UnsubscribeZoneEnter(enterToken);
    zone->UnsubscribeZoneExit(exitToken);
  }
}

void GimmeAHandController::ActivateLaunch(ICharacterZone&, Character& character) {
  auto* tuxa = dynamic_cast<Tuxa*>(&character);
  if (!tuxa) return;
  tuxa->CanGiveAHand = true;
  // Left becomes -1 and Right 1. The value is read on arrival, so a later change of JumpDirection
  // reaches Tuxa only when she enters again.
  tuxa->GimmmeAHandDirection = static_cast<float>(static_cast<int>(JumpDirection));
}

void GimmeAHandController::DeactivateLaunch(ICharacterZone&, Character& character) {
  if (auto* tuxa = dynamic_cast<Tuxa*>(&character)) tuxa->CanGiveAHand = false;
}
