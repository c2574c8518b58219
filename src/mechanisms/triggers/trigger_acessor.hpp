#pragma once
// A plain zone that forwards every collider touching it, unfiltered (the
// claw listens to what passes under it).

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"

class TriggerAcessor : public engine::Behaviour {
 public:
  // (this zone, the other collider)
  using TriggerExposerEventHandler = engine::Event<TriggerAcessor&, engine::Collider&>;

  TriggerExposerEventHandler TriggerEnter;
  TriggerExposerEventHandler TriggerStay;
  TriggerExposerEventHandler TriggerExit;

  bool IsEnabled = true;

  void OnZoneEnter(engine::Collider& other) override;
  void OnZoneStay(engine::Collider& other) override;
  void OnZoneExit(engine::Collider& other) override;
};
