#pragma once
// A skill button: a child of a character's "Buttons" object, shown above
// that character while the selected character offers the button's skill.
// A tap on it reaches the characters controller through the tap ray (the
// button's collider, on the layer "players"), which runs the button's
// command and then the action of its kind (group, swallow, kick, ungroup,
// spit, leg-up).
//
// Enabled or not: a disabled button takes no tap (its collider is off, so
// the tap ray passes it by, and its UI item, when it has one, shows no
// press), and it shows its sprite's "Off" picture. Buttons start enabled.
//
// The links it needs (its character, its sprite and the sprite's name) are
// taken when it is created; a button that is asked before that (its object
// starts hidden, so it is created at its first showing) takes them then.

#include <string>

#include "characters/i_skill_button.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace engine {
class Sprite;
}

class CharacterButtonBase : public engine::Behaviour, public ISkillButton {
 public:
  // The suffix of the disabled picture's name.
  static constexpr const char* kOffSuffix = "Off";

  // --- level data -------------------------------------------------------------
  // The object whose command runs first at a tap (a tutorial hint ending);
  // none: no command.
  engine::Ref<engine::Transform> TargetCommand;

  // The creation hook: takes the character of the grandparent, the sprite
  // and the name of the picture it shows.
  void OnCreated() override;

  // --- ISkillButton -----------------------------------------------------------
  bool IsEnabled() const override { return isEnabled; }
  void ExecuteCommand() override;
  Character* ButtonCharacter() const override;
  // By the button's class; a plain CharacterButtonBase is of no kind.
  SkillButtonKind Kind() const override;

  // A write of the current value does nothing; otherwise the collider (and
  // UI item) follow, and the sprite shows `spriteName` or its "Off" form.
  void SetIsEnabled(bool value);

  engine::Sprite* Sprite() const;
  // The name of the picture shown when it was created (its enabled one).
  const std::string& SpriteName() const;

 private:
  void TakeLinks() const;

  bool isEnabled = true;
  mutable bool linked = false;
  mutable engine::Ref<Character> character;
  mutable engine::Ref<engine::Sprite> sprite;
  mutable std::string spriteName;
};
