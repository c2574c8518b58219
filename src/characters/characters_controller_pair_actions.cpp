// The second half of the characters controller: finishing the pair actions
// that a skill button starts, the splits, and the characters' checkpoint
// positions. The partners' pair-action states are not in the game yet (the
// characters refuse those requests), so no action can reach its end: each
// watcher says so and ends at once, and the object swaps never happen.
// This is where the watchers, the swaps and the checkpoint restore go.

#include "characters/character.hpp"
#include "characters/characters_controller.hpp"
#include "characters/fat_qub.hpp"
#include "characters/grouped_character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace {

void NotYet(const CharactersController& controller, const char* what) {
  engine::log::Warning("{}: {} will not complete: pair actions are not in the game yet",
                       controller.gameObject().Path(), what);
}

}  // namespace

void CharactersController::StartGroupingWatcher(Character&, Character&, Character&) { NotYet(*this, "grouping"); }

void CharactersController::StartSwallowWatcher(Character&, Character&) { NotYet(*this, "swallowing"); }

void CharactersController::StartKickWatcher(Character&, Character&) { NotYet(*this, "kick"); }

void CharactersController::StartSpit(FatQub&) { NotYet(*this, "spit"); }

void CharactersController::UngroupOnGround(GroupedCharacter&) { NotYet(*this, "ungrouping"); }

// The restore of the stored points comes with the pair actions; until then
// a checkpoint load leaves the characters where they stand.
void CharactersController::OnCheckpointLoaded() {}
