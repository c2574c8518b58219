#pragma once
// The skill button that splits the button's grouped form where it stands.

#include "characters/skills/character_button_base.hpp"

class UngroupButton : public CharacterButtonBase {};
