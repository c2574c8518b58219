#pragma once
// The skill button that starts a climb: the selected character and the
// button's character become their grouped form.

#include "characters/skills/character_button_base.hpp"

class GroupButton : public CharacterButtonBase {};
