/*
 * Builds the reflection entries for the characters' scene types: the eight forms, their level
 * data, the skill buttons and zones, input and the level camera. One function does all of it in a
 * single pass over the registry, and each entry pairs a name string with a member pointer, or with
 * a getter and setter. Order matters to a reader: enums and records stand above the types whose
 * fields use them, and a base class stands above the classes registered with it as base. Before
 * the tables, the same function hands the jump achievement tracker a way to reach Druv's jump
 * event.
 */
#include "characters/character_types.hpp"

#include "game/achievements/jump_achievement_tracker.hpp"

#include "characters/camera/camera_controller.hpp"
#include "characters/camera/section.hpp"
#include "characters/camera/sections_controller.hpp"
#include "characters/character.hpp"
#include "characters/characters_controller.hpp"
#include "characters/druv.hpp"
#include "characters/druv_qub.hpp"
#include "characters/fat_qub.hpp"
#include "characters/grouped_character.hpp"
#include "characters/input/input_controller.hpp"
#include "characters/qub.hpp"
#include "characters/skills/character_button_base.hpp"
#include "characters/skills/gimme_a_hand_button.hpp"
#include "characters/skills/gimme_a_hand_controller.hpp"
#include "characters/skills/group_button.hpp"
#include "characters/skills/kick_button.hpp"
#include "characters/skills/skill_manager.hpp"
#include "characters/skills/spit_button.hpp"
#include "characters/skills/swallow_button.hpp"
#include "characters/skills/ungroup.hpp"
#include "characters/skills/ungroup_button.hpp"
#include "characters/tuxa.hpp"
#include "characters/tuxa_druv.hpp"
#include "characters/tuxa_druv_qub.hpp"
#include "characters/tuxa_qub.hpp"
#include "characters/tween_shuttle.hpp"
#include "characters/ungroup_info.hpp"
#include "engine/core/type_builder.hpp"

void RegisterCharacterTypes(engine::TypeRegistry& registry) {
  // The jump achievement follows Druv's jumps; the tracker lives in the game
  // library, below the characters, so it is told here how to find them.
  using Assets::Scripts::Achievements::JumpAchievementTracker;
  // The finder looks for a Druv component on the given object itself. With none there it returns
  // the source as constructed, with neither member assigned. Otherwise both pointers lead into
  // that component, so they hold no longer than the component lives.
  JumpAchievementTracker::SetJumpEventFinder([](engine::GameObject& object) {
    JumpAchievementTracker::JumpSource source;
    if (auto* druv = object.GetComponent<Druv>()) {
      source.owner = druv;
      source.jumped = &druv->Jumped;
    }
    return source;
  });
  // The numbers are signs. HandleSkillButtonTap follows the same idea when it keeps the side of
  // the partner for Same and negates it for Opposite.
  engine::RegisterEnum<UngroupInfo::Dir>(registry, "UngroupInfo.Dir", {{"Same", 1}, {"Opposite", -1}});
  // One entry describes one member of a grouped form: Weight says which character it is for, while
  // Offset and Direction say how it is placed. The form's tables are made of these.
  engine::RegisterRecord<UngroupInfo>(registry, "UngroupInfo")
      .Field("Weight", &UngroupInfo::Weight)
      .Field("Offset", &UngroupInfo::Offset)
      .Field("Direction", &UngroupInfo::Direction);

  // Speed and StartActive are listed here once; the forms below name Character as their base and
  // list only what they add, as Druv does with TargetCommand.
  engine::Register<Character, engine::Behaviour>(registry, "Character")
      .Field("Speed", &Character::Speed)
      .Field("StartActive", &Character::StartActive);
  engine::Register<Tuxa, Character>(registry, "Tuxa");
  engine::Register<Druv, Character>(registry, "Druv").Field("TargetCommand", &Druv::TargetCommand);
  engine::Register<Qub, Character>(registry, "Qub");
  engine::Register<FatQub, Character>(registry, "FatQub");
  // GroupInfo is read when two characters join: it needs an entry for the weight of each partner,
  // or the tap on the group button throws. With TuxaDruv made from Tuxa and Druv, that means one
  // entry for each of the two.
  engine::Register<GroupedCharacter, Character>(registry, "GroupedCharacter")
      .Field("UngroupInfo", &GroupedCharacter::UngroupInfo)
      .Field("PlatformUngroupInfo", &GroupedCharacter::PlatformUngroupInfo)
      .Field("GroupInfo", &GroupedCharacter::GroupInfo);
  engine::Register<TuxaDruv, GroupedCharacter>(registry, "TuxaDruv");
  engine::Register<TuxaQub, GroupedCharacter>(registry, "TuxaQub");
  engine::Register<DruvQub, GroupedCharacter>(registry, "DruvQub");
  engine::Register<TuxaDruvQub, GroupedCharacter>(registry, "TuxaDruvQub");

  engine::Register<TweenShuttle, engine::Behaviour>(registry, "TweenShuttle")
      .Field("From", &TweenShuttle::From)
      .Field("To", &TweenShuttle::To)
      .Field("Duration", &TweenShuttle::Duration);

  // The characters controller: selection, taps, skill buttons.
  engine::Register<CharactersController, Assets::Scripts::Core::TuxaDruvQubBehaviour>(registry, "CharactersController")
      .Field("InitialSelectedCharacter", &CharactersController::InitialSelectedCharacter);

  // The skills: the level's table, the buttons, the give-a-hand and ungroup
  // zones.
  engine::RegisterRecord<SkillManager::SkillConfig>(registry, "SkillManager.SkillConfig")
      .Field("Skill", &SkillManager::SkillConfig::Skill)
      .Field("Enabled", &SkillManager::SkillConfig::Enabled);
  // The string is separate from the member pointer, so renaming the C++ member leaves the
  // registered name as it was. The lower-case spelling here is part of that name.
  engine::Register<SkillManager, engine::Behaviour>(registry, "SkillManager").Field("skills", &SkillManager::skills);
  engine::Register<CharacterButtonBase, engine::Behaviour>(registry, "CharacterButtonBase")
      .Field("TargetCommand", &CharacterButtonBase::TargetCommand);
  engine::Register<GroupButton, CharacterButtonBase>(registry, "GroupButton");
  engine::Register<SwallowButton, CharacterButtonBase>(registry, "SwallowButton");
  engine::Register<KickButton, CharacterButtonBase>(registry, "KickButton");
  engine::Register<UngroupButton, CharacterButtonBase>(registry, "UngroupButton");
  engine::Register<SpitButton, CharacterButtonBase>(registry, "SpitButton");
  engine::Register<GimmeAHandButton, CharacterButtonBase>(registry, "GimmeAHandButton");
  // Like the ungroup directions, these are signs along x, so Left and Right are each other's
  // negation.
  engine::RegisterEnum<GimmeAHandController::Directions>(registry, "GimmeAHandController.Directions",
                                                         {{"Left", -1}, {"Right", 1}});
  engine::Register<GimmeAHandController, engine::Behaviour>(registry, "GimmeAHandController")
      .Field("JumpDirection", &GimmeAHandController::JumpDirection);
  engine::Register<Ungroup, engine::Behaviour>(registry, "Ungroup")
      .Field("StayingCharacter", &Ungroup::StayingCharacter)
      .Field("GoingCharacter", &Ungroup::GoingCharacter);

  // Input routing.
  engine::Register<InputController, engine::Behaviour>(registry, "InputController")
      .Field("DragEpslon", &InputController::DragEpslon);

  // The level camera and its sections.
  engine::Register<Section, engine::Behaviour>(registry, "Section")
      .Field("boundaries", &Section::boundaries)
      .Field("locked", &Section::locked)
      .Field("id", &Section::id);
  engine::Register<SectionsController, engine::Behaviour>(registry, "SectionsController");
  // CameraPosition is a property and not a field: a write through the registry runs
  // SetCameraPosition, and a read runs CameraPosition, instead of touching a member directly.
  engine::Register<CameraController, Assets::Scripts::Core::TuxaDruvQubBehaviour>(registry, "CameraController")
      .Field("HudCameraName", &CameraController::HudCameraName)
      .Property("CameraPosition", &CameraController::CameraPosition, &CameraController::SetCameraPosition);
}
