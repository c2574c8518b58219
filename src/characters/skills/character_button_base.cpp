/*
 * Ties a skill button to its character and picture and keeps its collider, UI item and sprite in
 * step with one enabled flag. The links are gathered by TakeLinks, which the getters and
 * SetIsEnabled call before using them, so these work in any order and before creation.
 */
#include "characters/skills/character_button_base.hpp"

#include "characters/character.hpp"
#include "characters/skills/gimme_a_hand_button.hpp"
#include "characters/skills/group_button.hpp"
#include "characters/skills/kick_button.hpp"
#include "characters/skills/spit_button.hpp"
#include "characters/skills/swallow_button.hpp"
#include "characters/skills/ungroup_button.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/core/i_command.hpp"

void CharacterButtonBase::OnCreated() { TakeLinks(); }

void CharacterButtonBase::TakeLinks() const {
  // The flag is set before the lookups, so they run once even if they find nothing. A button moved
  // under another character later keeps the first one.
  if (linked) return;
  linked = true;
  // The button sits on "Buttons", which sits on the character.
  engine::Transform* buttons = transform().parent();
  // Either parent may be missing; the character is then null, and the sprite is still looked up.
  engine::Transform* owner = buttons ? buttons->parent() : nullptr;
  character = engine::RefTo(owner ? owner->gameObject().GetComponent<Character>() : nullptr);
  sprite = engine::RefTo(gameObject().GetComponentInChildren<engine::Sprite>(true));
  if (auto* s = sprite.get()) spriteName = s->CurrentSpriteName();
}

Character* CharacterButtonBase::ButtonCharacter() const {
  TakeLinks();
  return character.get();
}

engine::Sprite* CharacterButtonBase::Sprite() const {
  TakeLinks();
  return sprite.get();
}

const std::string& CharacterButtonBase::SpriteName() const {
  TakeLinks();
  return spriteName;
}

// The casts run in turn and also accept derived classes, so a subclass of KickButton counts as
// Kick. A new kind of button needs a line here, or it reports Other.
SkillButtonKind CharacterButtonBase::Kind() const {
  if (dynamic_cast<const GroupButton*>(this)) return SkillButtonKind::Group;
  if (dynamic_cast<const SwallowButton*>(this)) return SkillButtonKind::Swallow;
  if (dynamic_cast<const KickButton*>(this)) return SkillButtonKind::Kick;
  if (dynamic_cast<const UngroupButton*>(this)) return SkillButtonKind::Ungroup;
  if (dynamic_cast<const SpitButton*>(this)) return SkillButtonKind::Spit;
  if (dynamic_cast<const GimmeAHandButton*>(this)) return SkillButtonKind::GimmeAHand;
  return SkillButtonKind::Other;
}

void CharacterButtonBase::SetIsEnabled(bool value) {
  if (value == isEnabled) return;
  // The name is the enabled picture's, taken before the first change.
  TakeLinks();
  isEnabled = value;
  // The collider and the UI item are both optional and are looked up at each change.
  if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(value);
  if (auto* item = gameObject().GetComponent<engine::ui::UIItem>()) item->SetEnabled(value);
  // The name is built from the stored one, never from the picture now shown: "Kick" becomes
  // "KickOff" and then "Kick" again, so the suffix cannot pile up. With an empty name the picture
  // stays as it is.
  if (auto* s = sprite.get(); s && !spriteName.empty()) s->SetSprite(value ? spriteName : spriteName + kOffSuffix);
}

void CharacterButtonBase::ExecuteCommand() {
  engine::Transform* target = TargetCommand.get();
  if (!target) return;
  // The command is looked up at the tap itself; a target without one is passed over.
  if (auto* command = target->gameObject().GetComponent<Assets::Scripts::Core::ICommand>()) command->Execute(nullptr);
}
