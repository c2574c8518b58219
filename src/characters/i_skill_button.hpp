#pragma once
// A skill button floating above a character, as the characters controller
// sees it when a tap hits it: whether it takes taps, the level's command it
// runs first (a tutorial hint ending, say), which character carries it and
// which action it stands for. The skill buttons implement it; the
// controller finds it as the first component implementing it on the object
// a tap hits.

#include "characters/skill_button_kind.hpp"

class Character;

class ISkillButton {
 public:
  virtual ~ISkillButton() = default;

  virtual bool IsEnabled() const = 0;
  // Runs the button's own command, if it has one.
  virtual void ExecuteCommand() = 0;
  // The character carrying the button; null when it has none.
  virtual Character* ButtonCharacter() const = 0;
  virtual SkillButtonKind Kind() const = 0;
};
