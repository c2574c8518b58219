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
#include <map>
#include <string>
#include <vector>

#include "characters/character_event_args.hpp"
#include "characters/input/i_tap_receiver.hpp"
#include "characters/ungroup_info.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ray.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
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
  // objects are active. Each starts a watcher that checks at once and then
  // once per frame, and ends without a swap when the action broke off.
  // Implemented in characters_controller_pair_actions.cpp.
  void StartGroupingWatcher(Character& pillar, Character& climber, Character& form);
  void StartSwallowWatcher(Character& swallower, Character& target);
  void StartKickWatcher(Character& kicker, Character& target);
  // Sets FatQub's spitting state and watches it.
  void StartSpit(FatQub& fatQub);
  // Splits a grouped form where it stands (ungroup button, elevators); the
  // members are then put on safe ground.
  void UngroupOnGround(GroupedCharacter& group);
  // Splits a grouped form onto a platform (ungroup zones): the members
  // named going and staying, placed without the safe-ground search.
  void UngroupOnPlatform(GroupedCharacter& group, Weights going, Weights staying);
  // `c` takes the placeholder's parent and place (anchors aligned, shifted
  // by `offset`), is switched on and takes the placeholder's facing.
  void PutInSamePlaceOf(Character& placeholder, Character& c, engine::Vector2 offset);
  // The world point at which c's anchor meets the placeholder's, shifted by
  // `offset`; z is c's own.
  static engine::Vector3 samePositionWithOffset(Character& placeholder, Character& c, engine::Vector2 offset);
  // The safe-place search after a split or a spit: pulls `c` back towards
  // where it came from (against `delta`) in 5-unit steps until there is
  // ground under one of its edges; resets its stack in any case.
  void preventFalling(Character& c, engine::Vector3 delta);

  // --- checkpoint positions (stored by the section trigger) -------------------------
  void SetCheckpointCharacter(Weights weight, engine::Vector3 point);
  void ResetCheckpointCharacters();
  const std::map<Weights, engine::Vector3>& CheckpointCharacters() const { return checkpointCharacters; }
  // Restores the characters to their checkpoint positions (subscribed to
  // CheckpointManager.CheckpointLoaded).
  void OnCheckpointLoaded();

 private:
  // The selection setter. Without `runSelectionCommand` the new selection
  // only takes the selected look: a restore that moves the selection must
  // not run what a form does when the player selects it (Druv's command).
  void ChangeSelection(Character* value, bool runSelectionCommand);
  // The tap's ray dispatch: whether the tap was handled.
  bool DispatchRay(const engine::Ray& ray, bool ignorePlayers);
  bool HandleSkillButtonTap(ISkillButton& button);
  void RefreshSkillButtons();
  // The pair-action watchers and the swaps they end in.
  engine::Routine GroupingWatcher(engine::Ref<Character> pillar, engine::Ref<Character> climber,
                                  engine::Ref<Character> form);
  engine::Routine SwallowWatcher(engine::Ref<Character> swallower, engine::Ref<Character> target);
  engine::Routine KickWatcher(engine::Ref<Character> kicker, engine::Ref<Character> target);
  engine::Routine SpitWatcher(engine::Ref<FatQub> fatQub);
  engine::Routine SplitWatcher(engine::Ref<GroupedCharacter> group, std::vector<UngroupInfo> members, bool search);
  void SwapGrouping(Character& pillar, Character& climber, GroupedCharacter& form);
  void SwapSwallow(Character& swallower, Character& target);
  void SwapKick(FatQub& fatQub);
  void SwapSpit(FatQub& fatQub);
  void SwapSplit(GroupedCharacter& group, const std::vector<UngroupInfo>& members, bool search);
  // The character of exactly this weight, or null.
  Character* Exactly(Weights weight) const;
  // Whether a split by `entries` (the form's table `table`) would place
  // anyone; a level-data error, logged with the form's name, when not.
  bool HasPlacements(const GroupedCharacter& group, const std::vector<UngroupInfo>& entries, const char* table) const;
  void PlayVoice(const std::string& id);
  int TapLayerMask(bool ignorePlayers) const;

  engine::Ref<Character> selectedCharacter;
  std::array<engine::Ref<Character>, kCharacterCount> characters;
  const ISkillTable* SkillTable() const;

  mutable engine::Ref<ISkillTable> skillTable;
  mutable bool skillTableReported = false;
  bool invalidSkills = false;
  std::map<Weights, engine::Vector3> checkpointCharacters;
  bool checkpointSubscribed = false;
  engine::EventToken checkpointToken;
};
