#include "characters/controller_links.hpp"

#include <set>

#include "characters/character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace controller_links {
namespace {

// The characters controller and the selector wheel are not in the game
// yet: every look-up answers none. Each character says so once.
void NoteMissing(Character& asking, const char* what) {
  static std::set<std::uint64_t> warned;
  if (warned.insert(asking.InstanceId()).second)
    engine::log::Warning("{}: no {} in this scene", asking.gameObject().Path(), what);
}

}  // namespace

void InvalidateSkills(Character& asking) { NoteMissing(asking, "characters controller"); }

Character* Get(Character& asking, Assets::Scripts::Model::Weights, bool) {
  NoteMissing(asking, "characters controller");
  return nullptr;
}

Character* Selected(Character& asking) {
  NoteMissing(asking, "characters controller");
  return nullptr;
}

void HandleCharacterUnlocked(Character& asking, Assets::Scripts::Model::Weights) {
  NoteMissing(asking, "characters controller");
}

}  // namespace controller_links
