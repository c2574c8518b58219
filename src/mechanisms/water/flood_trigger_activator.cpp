/*
 * Turns trigger contacts into zone events: a collider counts only when its object carries the zone
 * tag and also has a FloodTriggerController, and other contacts are dropped without raising
 * TriggerEnter or TriggerExit.
 */
#include "mechanisms/water/flood_trigger_activator.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "mechanisms/water/flood_trigger_controller.hpp"

FloodTriggerController* FloodTriggerActivator::ZoneOf(engine::Collider& other) {
  if (!other.gameObject().CompareTag(FloodTriggerController::kTag)) return nullptr;
  return other.gameObject().GetComponent<FloodTriggerController>();
}

void FloodTriggerActivator::OnZoneEnter(engine::Collider& other) {
  if (FloodTriggerController* zone = ZoneOf(other)) TriggerEnter.Invoke(*zone);
}

void FloodTriggerActivator::OnZoneExit(engine::Collider& other) {
  if (FloodTriggerController* zone = ZoneOf(other)) TriggerExit.Invoke(*zone);
}
