#pragma once
// The subscriptions of a mechanism's own zone behaviour to character
// presence zones (TriggerActivator): handlers held with the zone by weak
// handle, all unsubscribed at once when the behaviour goes, so that a zone
// that outlives its mechanism never calls a freed object.

#include <functional>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "mechanisms/triggers/trigger_activator.hpp"

class ZoneLinks {
 public:
  using Handler = std::function<void(TriggerActivator&, Character&)>;
  using Event = TriggerActivator::TriggerActivatorEventHandler TriggerActivator::*;

  ZoneLinks() = default;
  ZoneLinks(const ZoneLinks&) = delete;
  ZoneLinks& operator=(const ZoneLinks&) = delete;
  ~ZoneLinks() { Clear(); }

  // Subscribes `handler` to one of the zone's events (&TriggerActivator::
  // TriggerEnter, TriggerStay or TriggerExit).
  void Add(TriggerActivator& zone, Event event, Handler handler);
  void Clear();

 private:
  struct Link {
    engine::Ref<TriggerActivator> zone;
    Event event;
    engine::EventToken token;
  };
  std::vector<Link> links_;
};
