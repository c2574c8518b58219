#pragma once
// The skill button that lets the selected Druv take a leg-up from the
// button's Tuxa.

#include "characters/skills/character_button_base.hpp"

class GimmeAHandButton : public CharacterButtonBase {};
