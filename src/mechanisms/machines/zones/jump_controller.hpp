#pragma once
// A jump edge pair: Druv walking into the zone of one edge ("LeftEdge" or
// "RightEdge") leaps across to the other. He declines when his walk heads
// well below the far edge (more than 100 units): he is going down, not
// across. Other characters are not concerned.

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "mechanisms/machines/zones/zone_links.hpp"

class JumpController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> leftEdge;
  engine::Ref<engine::Transform> rightEdge;
  engine::Ref<TriggerActivator> leftEdgeJumpActivator;
  engine::Ref<TriggerActivator> rightEdgeJumpActivator;

  void OnStarted() override;
  void OnDestroyed() override { zones_.Clear(); }

  void TryJumpLeftEdge(TriggerActivator& zone, Character& character);
  void TryJumpRightEdge(TriggerActivator& zone, Character& character);
  // Druv jumps from `from` to `to` (world positions of the edges).
  void TryJump(Character& character, const engine::Transform* from, const engine::Transform* to);

 private:
  ZoneLinks zones_;
};
