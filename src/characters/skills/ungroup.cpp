/*
 * Splits a grouped form when a tagged surface stays in this trigger ahead of it. OnCreated takes
 * the group from the parent object and tries to find the characters controller. OnZoneStay then
 * filters by tag, by walking and by direction before it hands the split to that controller.
 */
#include "characters/skills/ungroup.hpp"

#include "engine/core/math.hpp"

#include <algorithm>
#include <string>

#include "characters/character.hpp"
#include "characters/characters_controller.hpp"
#include "characters/grouped_character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"

void Ungroup::OnCreated() {
  engine::Transform* parent = transform().parent();
  parentCharacter = engine::RefTo(parent ? parent->gameObject().GetComponent<GroupedCharacter>() : nullptr);
  Controller();
}

// Looked up lazily: while the managers are not initialized the result is null and the next call
// tries again, so creation order does not matter.
CharactersController* Ungroup::Controller() {
  if (auto* held = charController.get()) return held;
  using Assets::Scripts::Managers::ControllerManager;
  using Assets::Scripts::Managers::Managers;
  if (Managers::IsInitialized())
    charController = engine::RefTo(Managers::Get<ControllerManager>().Characters<CharactersController>());
  return charController.get();
}

void Ungroup::OnZoneStay(engine::Collider& other) {
  const std::string& tag = other.gameObject().tag();
  if (std::none_of(kSplittingTags.begin(), kSplittingTags.end(), [&tag](const char* t) { return tag == t; })) return;
  // A group at x 100 with direction 1 reacts to a surface centred at x 130, but not to one centred
  // at x 70.
  GroupedCharacter* group = parentCharacter.get();
  if (!group || !group->IsWalking()) return;
  // Only a surface ahead: walking away from it, or standing on it, splits
  // nothing.
  if (engine::mathf::Sign(other.bounds().center.x - group->X()) != group->Direction()) return;

  Character* going = GoingCharacter.get();
  Character* staying = StayingCharacter.get();
  CharactersController* controller = Controller();
  if (!going || !staying || !controller) {
    // The zone can be hit on every physics step, so the flag keeps the error to one line.
    if (!reported) {
      reported = true;
      engine::log::Error("{}: an ungroup zone without {}: it splits nothing", gameObject().Path(),
                         !controller ? "a characters controller" : "its going and staying members");
    }
    return;
  }
  controller->UngroupOnPlatform(*group, going->Weight(), staying->Weight());
}
