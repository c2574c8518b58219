#include "mechanisms/water/flood_trigger_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"
#include "mechanisms/water/water_parts.hpp"

void FloodTriggerController::OnStarted() {
  if (engine::Transform* e = Effects()) e->gameObject().SetActive(false);
}

engine::Transform* FloodTriggerController::Effects() {
  // Looked up at the first need too: the water may reach a zone made
  // during the frame, before its start.
  if (!effects) effects = MechanismParts::Child(*this, &transform(), "Effects");
  return effects.get();
}

void FloodTriggerController::EnableEffects() {
  if (engine::Transform* e = Effects()) e->gameObject().SetActive(true);
}

void FloodTriggerController::DisableEffects() {
  if (engine::Transform* e = Effects()) e->gameObject().SetActive(false);
}

void FloodTriggerController::SetEffectsHeight(float height) {
  engine::Transform* e = Effects();
  if (!e) return;
  engine::Vector3 p = e->position();
  p.y = height;
  e->SetPosition(p);
}
