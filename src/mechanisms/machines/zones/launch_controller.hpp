#pragma once
// A launch edge pair: FatQub standing in the zone of one edge learns how
// far Druv's kick would throw what it holds, the signed distance from that
// edge to the other (positive towards the right); leaving an edge's zone
// forgets it, and the kick button goes off. Other characters are not
// concerned.

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "mechanisms/machines/zones/zone_links.hpp"

class LaunchController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> leftEdge;
  engine::Ref<engine::Transform> rightEdge;
  engine::Ref<TriggerActivator> leftEdgeLaunchActivator;
  engine::Ref<TriggerActivator> rightEdgeLaunchActivator;

  void OnStarted() override;
  void OnDestroyed() override { zones_.Clear(); }

  void ActivateLaunchLeft(TriggerActivator& zone, Character& character);
  void ActivateLaunchRight(TriggerActivator& zone, Character& character);
  // FatQub's launch distance becomes `to`'s x minus `from`'s.
  void ActivateLaunch(Character& character, const engine::Transform* from, const engine::Transform* to);
  void DeactivateLaunch(TriggerActivator& zone, Character& character);

 private:
  ZoneLinks zones_;
};
