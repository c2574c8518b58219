#pragma once
// The skill button that lets the selected Druv kick the button's FatQub.

#include "characters/skills/character_button_base.hpp"

class KickButton : public CharacterButtonBase {};
