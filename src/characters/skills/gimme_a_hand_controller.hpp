#pragma once
// The give-a-hand zone: while Tuxa stands in it she may give Druv a leg-up,
// jumping in the zone's JumpDirection. It follows the character-presence
// zone on its own object (the TriggerActivator there): an arrival of Tuxa
// lets her give a hand and sets her jump direction, her departure only
// stops her giving one (the direction stays). Other characters are
// ignored. The leg-up button follows at the next refresh of the buttons.
//
// A zone object without a presence zone cannot work; nothing is reported.

#include "characters/skills/i_character_zone.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"

class Character;

class GimmeAHandController : public engine::Behaviour {
 public:
  enum class Directions { Left = -1, Right = 1 };

  // --- level data ---------------------------------------------------------------
  Directions JumpDirection = Directions::Right;

  // The presence zone followed (the first one on this object at start).
  engine::Ref<ICharacterZone> launchActivator;

  void OnStarted() override;
  void OnDestroyed() override;

  void ActivateLaunch(ICharacterZone& zone, Character& character);
  void DeactivateLaunch(ICharacterZone& zone, Character& character);

 private:
  engine::EventToken enterToken;
  engine::EventToken exitToken;
  bool subscribed = false;
};
