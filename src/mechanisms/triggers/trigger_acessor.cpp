/*
 * Republishes the three zone callbacks as events naming this zone and the collider, dropping them
 * while IsEnabled is false.
 */
#include "mechanisms/triggers/trigger_acessor.hpp"

void TriggerAcessor::OnZoneEnter(engine::Collider& other) {
  if (IsEnabled) TriggerEnter.Invoke(*this, other);
}

void TriggerAcessor::OnZoneStay(engine::Collider& other) {
  if (IsEnabled) TriggerStay.Invoke(*this, other);
}

void TriggerAcessor::OnZoneExit(engine::Collider& other) {
  if (IsEnabled) TriggerExit.Invoke(*this, other);
}
