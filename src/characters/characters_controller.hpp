#pragma once
// The scene controller of the eight character objects (the object
// "CharactersController" under "Controllers"). It keeps the selected
// character, turns a tap into an action, shows the skill buttons that
// answer the selection, raises the character events that the HUD and the
// triggers follow, and answers look-ups by weight.
//
// A tap (HandleClick, from the input controller) casts the main camera's
// ray through the tapped point and tries, in order:
//   1. an interactive object (switch, hand switch, ladder, crate): the
//      selected character walks to it and operates it;
//   2. an enabled skill button: its command runs and the pair action it
//      stands for starts (a disabled button takes no tap);
//   3. another character's tap collider (layer "players", on a child of
//      the character): that character becomes the selection; a tap on the
//      selected character itself is cast again without "players", so that
//      what lies behind it is operated or walked to;
//   4. otherwise the selected character walks to the tapped point.
// Nothing is selected until 0.1 s after start, and taps do nothing until
// then.
//
// The pair actions' second half (the watchers that swap the objects once
// both partners are done, the splits, the checkpoint positions) lives in
// characters_controller_pair_actions.cpp: see "Pair actions" below.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "characters/character_event_args.hpp"
#include "characters/input/i_tap_receiver.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ray.hpp"
#include "engine/core/ref.hpp"
#include "game/core/i_interact.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "game/model/skill.hpp"
#include "game/model/weights.hpp"

class Character;
class FatQub;
class GroupedCharacter;
class ISkillButton;
class ISkillTable;

class CharactersController : public Assets::Scripts::Core::TuxaDruvQubBehaviour, public ITapReceiver {
 public:
  using Weights = Assets::Scripts::Model::Weights;
  using Skill = Assets::Scripts::Model::Skill;
  using IInteract = Assets::Scripts::Core::IInteract;

  static constexpr std::size_t kCharacterCount = 8;
  // The character children, in the fixed order of every look-up (weights 1
  // to 8).
  static constexpr std::array<const char*, kCharacterCount> kCharacterNames{
      "Tuxa", "Druv", "TuxaDruv", "Qub", "TuxaQub", "DruvQub", "TuxaDruvQub", "FatQub"};
  // The skill table's object, a sibling of this controller.
  static constexpr const char* kSkillManagerName = "SkillManager";
  static constexpr const char* kPlayersLayer = "players";
  // Seconds after start before the first selection.
  static constexpr double kFirstSelectionDelay = 0.1;

  // --- scene data ---------------------------------------------------------------
  Weights InitialSelectedCharacter = Weights::Tuxa;

  // --- engine calls ----------------------------------------------------------------
  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

  // --- selection --------------------------------------------------------------------
  Character* SelectedCharacter() const { return selectedCharacter.get(); }
  // Makes `value` the selection: the previous one is unselected (its look,
  // CharacterUnelected), the new one selected (its look, CharacterSelected,
  // the buttons), and its voice plays when it differs from the previous
  // one's. A character of the selected weight, or none, changes nothing.
  void SetSelectedCharacter(Character* value);
  // The first active character holding every bit of `target`; when there is
  // none, FatQub when it holds the wanted one. Whether the selection changed
  // (false, and nothing changes, when no character answers).
  bool SelectCharacter(Weights target);

  // --- look-ups ---------------------------------------------------------------------
  // The eight in the fixed order (a slot is null when the level lacks that
  // child).
  std::vector<Character*> Characters() const;
  std::vector<Character*> ActiveCharacters() const;
  std::vector<Character*> InactiveCharacters() const;
  // The first character (among the active ones when onlyActive) whose
  // weight holds every bit of `weight`, or null.
  Character* Get(Weights weight, bool onlyActive) const;
  // The first active character whose top state operates `interact`.
  Character* GetCharacterInteractingWith(const IInteract& interact) const;
  // The x and y of the active forms holding each character ((0, 0) for one
  // in no active form); FatQub's position also stands for the one it holds.
  void GetPositions(engine::Vector2& tuxa, engine::Vector2& druv, engine::Vector2& qub) const;

  // --- taps and other requests -----------------------------------------------------
  // A press on the level that never became a drag, at a screen position.
  void HandleClick(engine::Vector3 screenPosition) override;
  // Passes a walking direction to the selected character.
  void HandleAxis(float value);
  // The selected character operates what lies at its own position, if
  // anything interactive does.
  void TryHandleInteract();

  // --- skill buttons ----------------------------------------------------------------
  // Marks the buttons for refresh at the next frame.
  void InvalidateSkills() { invalidSkills = true; }
  bool SkillsInvalid() const { return invalidSkills; }
  // Refreshes the buttons at once.
  void OnCharacterSkillSetChanged();
  // Whether the level's skill table enables the skill (false without one).
  bool IsSkillEnabled(Skill skill) const;

  // --- events -----------------------------------------------------------------------
  engine::Event<const CharacterEventArgs&> CharacterSelected;
  engine::Event<const CharacterEventArgs&> CharacterUnelected;
  // Any character's Grouped, forwarded unchanged.
  engine::Event<const CharacterEventArgs&> CharacterGrouped;
  // Any character's object switched on or off (its ActiveChanged),
  // forwarded.
  engine::Event<const CharacterEventArgs&> CharacterActiveChanged;

  // --- pair actions -----------------------------------------------------------------
  // A tap on an enabled skill button has started both partners' states;
  // these finish the action once both are done, by swapping which character
  // objects are active. Each returns at once; until the watchers are in the
  // game they log that the action will not complete (the partners' states
  // refuse such requests today anyway). Implemented in
  // characters_controller_pair_actions.cpp.
  void StartGroupingWatcher(Character& pillar, Character& climber, Character& form);
  void StartSwallowWatcher(Character& swallower, Character& target);
  void StartKickWatcher(Character& kicker, Character& target);
  // Sets FatQub's spitting state and watches it.
  void StartSpit(FatQub& fatQub);
  // Splits a grouped form where it stands (ungroup button, elevators).
  void UngroupOnGround(GroupedCharacter& group);
  // Restores the characters to their checkpoint positions (subscribed to
  // CheckpointManager.CheckpointLoaded).
  void OnCheckpointLoaded();

 private:
  // The tap's ray dispatch: whether the tap was handled.
  bool DispatchRay(const engine::Ray& ray, bool ignorePlayers);
  bool HandleSkillButtonTap(ISkillButton& button);
  void RefreshSkillButtons();
  void PlayVoice(const std::string& id);
  int TapLayerMask(bool ignorePlayers) const;

  engine::Ref<Character> selectedCharacter;
  std::array<engine::Ref<Character>, kCharacterCount> characters;
  const ISkillTable* SkillTable() const;

  mutable engine::Ref<ISkillTable> skillTable;
  mutable bool skillTableReported = false;
  bool invalidSkills = false;
  bool checkpointSubscribed = false;
  engine::EventToken checkpointToken;
};
