#pragma once
// A character's links to the scene's characters controller (button
// refreshes, look-ups by weight, the selection) and to the HUD's selector
// wheel. Both are found through ControllerManager; a scene without them (a
// test level, a menu) answers none and the calls do nothing, with one
// warning per character so that a missing controller does not go unseen.

#include "game/model/weights.hpp"

class Character;

namespace controller_links {

// Marks the skill buttons for refresh at the next frame.
void InvalidateSkills(Character& asking);
// The first character whose weight holds every bit of `weight` (among the
// active ones when `onlyActive`), or null.
Character* Get(Character& asking, Assets::Scripts::Model::Weights weight, bool onlyActive);
// The selected character, or null.
Character* Selected(Character& asking);
// Tells the selector wheel that a character was locked or unlocked.
void HandleCharacterUnlocked(Character& asking, Assets::Scripts::Model::Weights weight);

}  // namespace controller_links
