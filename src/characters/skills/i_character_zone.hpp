#pragma once
// A character-presence zone as the characters' own zones see it: who
// arrives and who leaves. The level's trigger zone (TriggerActivator) lives
// in the mechanisms library, above this one; it implements this so that a
// zone behaviour here (the give-a-hand zone) can follow it without a link
// back. Handlers are told the character; the returned token unsubscribes.

#include <functional>

#include "engine/core/event.hpp"

class Character;

class ICharacterZone {
 public:
  using Handler = std::function<void(Character&)>;

  virtual ~ICharacterZone() = default;

  virtual engine::EventToken SubscribeZoneEnter(Handler handler) = 0;
  virtual engine::EventToken SubscribeZoneExit(Handler handler) = 0;
  virtual void UnsubscribeZoneEnter(engine::EventToken token) = 0;
  virtual void UnsubscribeZoneExit(engine::EventToken token) = 0;
};
