#pragma once
// A character-presence zone: sits on an object with a trigger collider and
// keeps the set of characters inside it as a Weights bit set, announcing
// each arrival, each physics step of presence and each departure.
//
// A collider tagged "DisableTriggerActivator" switches the zone off while
// it passes through (arrivals and departures are ignored meanwhile) and on
// again when it leaves. A character that becomes inactive inside the zone
// (grouped, swallowed, split away) counts as leaving it: the physics layer
// forgets a deactivated collider's overlaps without an exit call, so the
// zone listens to the character's ActiveChanged itself.

#include <map>

#include "characters/skills/i_character_zone.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "game/model/weights.hpp"

class Character;

namespace engine {
class GameObject;
}

class TriggerActivator : public engine::Behaviour, public ICharacterZone {
 public:
  using Weights = Assets::Scripts::Model::Weights;
  // (this zone, the character)
  using TriggerActivatorEventHandler = engine::Event<TriggerActivator&, Character&>;

  static constexpr const char* kDisableTag = "DisableTriggerActivator";

  TriggerActivator() = default;
  ~TriggerActivator() override;

  TriggerActivatorEventHandler TriggerEnter;
  TriggerActivatorEventHandler TriggerStay;
  TriggerActivatorEventHandler TriggerExit;

  // The characters counted inside.
  Weights currentWeight = static_cast<Weights>(0);

  bool IsEnabled() const { return isEnabled_; }
  void SetIsEnabled(bool value) { isEnabled_ = value; }

  // The characters' own zones (the give-a-hand zone) follow this one
  // through ICharacterZone.
  engine::EventToken SubscribeZoneEnter(Handler handler) override {
    return TriggerEnter.Subscribe([h = std::move(handler)](TriggerActivator&, Character& c) { h(c); });
  }
  engine::EventToken SubscribeZoneExit(Handler handler) override {
    return TriggerExit.Subscribe([h = std::move(handler)](TriggerActivator&, Character& c) { h(c); });
  }
  void UnsubscribeZoneEnter(engine::EventToken token) override { TriggerEnter.Unsubscribe(token); }
  void UnsubscribeZoneExit(engine::EventToken token) override { TriggerExit.Unsubscribe(token); }

  void OnCreated() override;
  void OnZoneEnter(engine::Collider& other) override;
  void OnZoneStay(engine::Collider& other) override;
  void OnZoneExit(engine::Collider& other) override;
  void OnDestroyed() override;

 private:
  // The departure of the object `other` (step shared by the zone exit and a
  // character turned inactive).
  void HandleExit(engine::GameObject& other);
  void OnCharacterActiveChanged(Character& character);
  void WatchActivity(Character& character);
  void UnwatchActivity(Character& character);
  void UnwatchAll();

  struct Watch {
    engine::Ref<Character> character;
    engine::EventToken token;
  };
  // One ActiveChanged subscription per character met, dropped when it
  // leaves, so that repeated visits do not pile up handlers.
  std::map<const Character*, Watch> watched_;
  bool isEnabled_ = false;
};
