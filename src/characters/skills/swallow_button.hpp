#pragma once
// The skill button that lets the selected Qub swallow the button's character.

#include "characters/skills/character_button_base.hpp"

class SwallowButton : public CharacterButtonBase {};
