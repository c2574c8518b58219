/*
 * Keeps every subscription as a zone handle, event and token, so that Clear can undo what Add made
 * and pass over zones already gone.
 */
#include "mechanisms/machines/zones/zone_links.hpp"

#include <utility>

void ZoneLinks::Add(TriggerActivator& zone, Event event, Handler handler) {
  engine::EventToken token = (zone.*event).Subscribe(std::move(handler));
  links_.push_back({engine::RefTo(zone), event, token});
}

void ZoneLinks::Clear() {
  for (Link& link : links_)
    if (TriggerActivator* zone = link.zone.get()) (zone->*link.event).Unsubscribe(link.token);
  links_.clear();
}
