/*
 * Raises the water a little each frame and passes its world height on to the flood zones the
 * activator reports. The activator's enter and exit events lead to AddTrigger and RemoveTrigger,
 * which add and take off one SetTriggerHeight handler for the zone. OnStarted has to find the
 * parts first: without the water OnFrame does nothing, and without the activator the water rises
 * but no zone is added by an event.
 */
#include "mechanisms/water/swamp_flood_controller.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"
#include "mechanisms/water/flood_trigger_activator.hpp"
#include "mechanisms/water/flood_trigger_controller.hpp"
#include "mechanisms/water/water_parts.hpp"

void SwampFloodController::OnStarted() {
  water = MechanismParts::Child(*this, &transform(), "Agua");
  // A restore before any checkpoint was saved keeps the water where it
  // started.
  if (const engine::Transform* w = water.get()) cpPosition = w->localPosition();
  const engine::Ref<engine::Transform> zone = MechanismParts::Child(*this, water.get(), "TriggerActivator");
  FloodTriggerActivator* activator = zone ? zone->gameObject().GetComponent<FloodTriggerActivator>() : nullptr;
  if (!activator) {
    if (zone)
      engine::log::Error("SwampFloodController '{}': \"TriggerActivator\" has no FloodTriggerActivator",
                         gameObject().Path());
    return;
  }
  triggerActivator = engine::RefTo(*activator);
  const engine::Ref<SwampFloodController> self = engine::RefTo(*this);
  // The handler looks its Ref up at each call, so an event raised after this controller is gone
  // does nothing.
  enterToken_ = activator->TriggerEnter.Subscribe([self](FloodTriggerController& z) {
    if (SwampFloodController* s = self.get()) s->AddTrigger(z);
  });
  exitToken_ = activator->TriggerExit.Subscribe([self](FloodTriggerController& z) {
    if (SwampFloodController* s = self.get()) s->RemoveTrigger(z);
  });
}

void SwampFloodController::OnDestroyed() {
  TrackableBehaviour::OnDestroyed();
  if (FloodTriggerActivator* activator = triggerActivator.get()) {
    activator->TriggerEnter.Unsubscribe(enterToken_);
    activator->TriggerExit.Unsubscribe(exitToken_);
  }
}

void SwampFloodController::OnFrame() {
  engine::Transform* w = water.get();
  if (!w) return;
  engine::Vector3 p = w->localPosition();
  // With Speed 2 and a frame of 0.02 s the local y grows by 0.04.
  p.y += Speed * static_cast<float>(engine::Time::deltaTime());
  w->SetLocalPosition(p);
  // The water is moved in local space, but the zones get its world y, which differs as soon as a
  // parent is offset or scaled.
  if (!SetTriggerHeight.empty()) SetTriggerHeight.Invoke(w->position().y);
}

void SwampFloodController::AddTrigger(FloodTriggerController& zone) {
  // A zone already listed keeps its one subscription; a second would set its height twice a frame
  // and outlive the first RemoveTrigger.
  for (const Listener& l : listeners_)
    if (l.zone.get() == &zone) return;
  zone.EnableEffects();
  const engine::Ref<FloodTriggerController> ref = engine::RefTo(zone);
  const engine::EventToken token = SetTriggerHeight.Subscribe([ref](float height) {
    if (FloodTriggerController* z = ref.get()) z->SetEffectsHeight(height);
  });
  listeners_.push_back({ref, token});
}

void SwampFloodController::RemoveTrigger(FloodTriggerController& zone) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [&zone](const Listener& l) { return l.zone.get() == &zone; });
  if (it != listeners_.end()) {
    SetTriggerHeight.Unsubscribe(it->token);
    listeners_.erase(it);
  }
  // This also runs for a zone that was not listed.
  zone.DisableEffects();
}

void SwampFloodController::Execute(const engine::ValueMapPtr& /*state*/) {}

void SwampFloodController::SaveState() {
  TrackableBehaviour::SaveState();
  if (const engine::Transform* w = water.get()) cpPosition = w->localPosition();
}

void SwampFloodController::LoadState() {
  TrackableBehaviour::LoadState();
  if (engine::Transform* w = water.get()) w->SetLocalPosition(cpPosition);
}
