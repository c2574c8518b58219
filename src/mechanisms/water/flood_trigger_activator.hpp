#pragma once
// The part of a swamp's water that finds the flood-effect zones: on an
// object with a trigger collider, it reports every zone tagged
// "FloodEffect" that it enters or leaves.

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"

class FloodTriggerController;

class FloodTriggerActivator : public engine::Behaviour {
 public:
  using FloodTriggerActivatorEventHandler = engine::Event<FloodTriggerController&>;

  FloodTriggerActivatorEventHandler TriggerEnter;
  FloodTriggerActivatorEventHandler TriggerExit;

  void OnZoneEnter(engine::Collider& other) override;
  void OnZoneExit(engine::Collider& other) override;

 private:
  static FloodTriggerController* ZoneOf(engine::Collider& other);
};
