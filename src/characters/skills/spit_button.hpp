#pragma once
// The skill button that makes the button's FatQub spit out what it holds.

#include "characters/skills/character_button_base.hpp"

class SpitButton : public CharacterButtonBase {};
